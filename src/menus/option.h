// option.h: the battle's options panel. It only leads back to the pause menu; its slider, label
// and sound reference are there for the panel's layout and are not used by any step.
// Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class Option final : public host::Behaviour {
public:
    host::Ref<host::Slider> volumes;
    host::Ref<host::Text> volumeText;
    host::Ref<host::GameObject> BackgroundSound;
    host::Ref<host::GameObject> OptionMenu;  // the battle's options panel
    host::Ref<host::GameObject> PauseMenu;   // the pause menu panel (PauseMenu's PauseMenuUI)

    void BackfromOptionToPauseMenu();
};
HOST_FIELDS(Option, volumes, volumeText, BackgroundSound, OptionMenu, PauseMenu);
HOST_OPERATIONS(Option, BackfromOptionToPauseMenu);

}  // namespace game
