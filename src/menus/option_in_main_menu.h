// option_in_main_menu.h: the title menu's options panel and volume. The slider starts at 0.755
// and is snapped to hundredths every frame; opening the panel tints the backdrop and hides the
// menu items and the reveal object "แตะ script", closing it shows them again.
// Depends on host/ and menus/press_in_main_menu.h.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class OptionInMainMenu final : public host::Behaviour {
public:
    host::Ref<host::Slider> volumes;  // 0 silent, 1 full volume
    host::Ref<host::Text> volumeText;
    host::Ref<host::GameObject> BackgroundSound;  // carries the background sound source
    host::Ref<host::GameObject> OptionMenu;       // the options panel, with an image of its own
    host::Ref<host::GameObject> PanelBg;          // the backdrop image, tinted while open
    host::Ref<host::GameObject> taescript;        // the reveal object "แตะ script"

    void activate() override;
    void update() override;

    void OpenOption();
    void BackfromOption();
};
HOST_FIELDS(OptionInMainMenu, volumes, volumeText, BackgroundSound, OptionMenu, PanelBg, taescript);
HOST_OPERATIONS(OptionInMainMenu, OpenOption, BackfromOption);

}  // namespace game
