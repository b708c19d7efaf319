// no_stage.cpp: stage 1 is always open; "UnlockedStage" 0 and 1 both mean stage 1 alone.
#include "meta/no_stage.h"

#include "host/game_api.h"
#include "meta/go_to_team_selected.h"
#include "meta/scene_parts.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace game {

namespace {
constexpr host::Color kNewestStage{255, 0, 0, 255};
constexpr int32_t kStages = 6;
}  // namespace

void NoStage::activate() {
    // Opened before the saved value is read, so stage 1 does not depend on it.
    element(Stage, 0, "Stage")->require<GoToTeamSelected>().CanGoThisStage = true;
    Unlocked = engine().storage().get_int("UnlockedStage");
    if (Unlocked <= 1) {
        shown_tint(element(Stage, 0, "Stage").get()) = kNewestStage;
    } else if (Unlocked <= kStages) {
        // Starts at 1 because element 0 is already open. With Unlocked 3 it opens elements 1 and
        // 2, the buttons of stages 2 and 3, and element 2 gets the tint.
        for (int i = 1; i < Unlocked; ++i)
            element(Stage, i, "Stage")->require<GoToTeamSelected>().CanGoThisStage = true;
        shown_tint(element(Stage, Unlocked - 1, "Stage").get()) = kNewestStage;
    }
}

void NoStage::touched() {
    // The flags are set before the load, so that they are in place when the loading scene starts.
    Loading::SetFlags(engine(), true, false, false, false, false, false);
    engine().load_scene(scenes::kLoading);
}

}  // namespace game

HOST_REGISTER(game::NoStage);
