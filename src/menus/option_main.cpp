// option_main.cpp: the hub's volume; the slider starts at its scene's value.
#include "menus/option_main.h"

#include "menus/volume.h"

namespace game {

void OptionMain::update() {
    volume_step(volumes, BackgroundSound, volumeText);
}

void OptionMain::OptionInMainScene() {
    OptionMenu->set_active(true);
}

void OptionMain::BackInMainScne() {
    OptionMenu->set_active(false);
}

}  // namespace game

HOST_REGISTER(game::OptionMain);
