// option.cpp: back from the battle's options to the pause menu.
#include "menus/option.h"

namespace game {

void Option::BackfromOptionToPauseMenu() {
    PauseMenu->set_active(true);
    OptionMenu->set_active(false);
}

}  // namespace game

HOST_REGISTER(game::Option);
