// go_to_team_selected.cpp: the team selection is reached by its name, without the loading scene.
#include "meta/go_to_team_selected.h"

#include "host/game_api.h"
#include "state/scene_ids.h"

namespace game {

void GoToTeamSelected::pressed() {
    if (!CanGoThisStage) return;
    engine().storage().set_int("NumberOfStage", NumberStage);
    engine().load_scene(scenes::kTeamSelected);
}

}  // namespace game

HOST_REGISTER(game::GoToTeamSelected);
