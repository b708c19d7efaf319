// option_main_scene.h: the hub's options panel buttons, and the way back to the title menu.
// Depends on host/ and state/.
#pragma once

#include "host/behaviour.h"

namespace game {

class OptionMainScene final : public host::Behaviour {
public:
    host::Ref<host::GameObject> OptionMenu;

    void OptionInMainScene();
    void Back();
    void Gotomainmenu();
};
HOST_FIELDS(OptionMainScene, OptionMenu);
HOST_OPERATIONS(OptionMainScene, OptionInMainScene, Back, Gotomainmenu);

}  // namespace game
