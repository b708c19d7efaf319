// retry_stage.cpp: the same battle again, through the loading scene.
#include "meta/retry_stage.h"

#include "battle/flow/pause_menu.h"
#include "host/game_api.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace game {

void RetryStage::Retry() {
    auto* menu = object().get<PauseMenu>();
    if (!menu) throw host::SetupError("RetryStage needs the PauseMenu on its own object");
    Loading::SetFlags(engine(), false, true, false, false, false,
                      false);  // the loading scene goes to the battle
    engine().load_scene(scenes::kLoading);
    // As every way out of a battle does: the loading scene waits on game time, and a defeat or a
    // time-up stopped it.
    menu->Resume();
}

}  // namespace game

HOST_REGISTER(game::RetryStage);
