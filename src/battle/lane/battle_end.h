// battle_end.h: how an attack sensor that fells a castle ends the battle: through the pause menu
// on the scene object named "PauseButton", called by operation name so that the lane does not
// depend on the battle-flow code.
#pragma once

#include <string_view>

#include "host/scene.h"

namespace game {

// Calls `operation` ("PauseMenu.Ending" or "PauseMenu.BadEnding") on the active object named
// "PauseButton". A missing object or pause menu is a set-up error.
void call_pause_menu(host::Scene& scene, std::string_view operation);

}  // namespace game
