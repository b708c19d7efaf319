// clean_up.cpp: anything not tagged "Bg" passes through unnoticed.
#include "menus/clean_up.h"

#include "host/scene.h"

namespace game {

void CleanUp::trigger_leave(host::GameObject& other) {
    if (other.tag != "Bg") return;
    scene().remove(other);
    Roadspawn->Generate();
}

}  // namespace game

HOST_REGISTER(game::CleanUp);
