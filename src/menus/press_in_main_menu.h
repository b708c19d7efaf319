// press_in_main_menu.h: the title menu's reveal, on the object named "แตะ script". While the
// player holds a touch, the prompt hides and the menu items show. The options panel hides and
// shows the items through this behaviour's fields. Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace game {

class PressInMainMenu final : public host::Behaviour {
public:
    host::Ref<host::GameObject> go1;  // the prompt
    host::Ref<host::GameObject> go2;  // go2 .. go6: the menu items
    host::Ref<host::GameObject> go3;
    host::Ref<host::GameObject> go4;
    host::Ref<host::GameObject> go5;  // left alone by the reveal; shown when the options close
    host::Ref<host::GameObject> go6;

    void update() override;
};
HOST_FIELDS(PressInMainMenu, go1, go2, go3, go4, go5, go6);

}  // namespace game
