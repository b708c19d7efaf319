// battle_end.cpp: the end-of-battle call of the attack sensors.
#include "battle/lane/battle_end.h"

#include <string>

#include "host/game_api.h"

namespace game {

void call_pause_menu(host::Scene& scene, std::string_view operation) {
    host::GameObject* button = scene.find("PauseButton");
    if (!button) throw host::SetupError("no active object named \"PauseButton\"");
    if (!scene.game().call_operation(*button, operation))
        throw host::SetupError("\"PauseButton\" has no " + std::string(operation));
}

}  // namespace game
