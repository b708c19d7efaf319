// option_main.h: the hub's options panel with its volume slider, snapped to hundredths every
// frame like the title menu's. Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class OptionMain final : public host::Behaviour {
public:
    host::Ref<host::Slider> volumes;
    host::Ref<host::Text> volumeText;
    host::Ref<host::GameObject> BackgroundSound;
    host::Ref<host::GameObject> OptionMenu;

    void update() override;

    void OptionInMainScene();
    void BackInMainScne();
};
HOST_FIELDS(OptionMain, volumes, volumeText, BackgroundSound, OptionMenu);
HOST_OPERATIONS(OptionMain, OptionInMainScene, BackInMainScne);

}  // namespace game
