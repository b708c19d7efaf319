// exit.cpp: quitting from the title menu.
#include "menus/exit.h"

#include "host/game_api.h"

namespace game {

void Exit::touched() {
    engine().quit();
}

}  // namespace game

HOST_REGISTER(game::Exit);
