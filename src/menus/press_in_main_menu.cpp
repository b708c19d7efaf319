// press_in_main_menu.cpp: the reveal. Nothing hides the items again.
#include "menus/press_in_main_menu.h"

#include "host/game_api.h"

namespace game {

void PressInMainMenu::update() {
    if (!engine().primary_touch_held()) return;
    go1->set_active(false);
    go2->set_active(true);
    go3->set_active(true);
    go4->set_active(true);
    go6->set_active(true);
}

}  // namespace game

HOST_REGISTER(game::PressInMainMenu);
