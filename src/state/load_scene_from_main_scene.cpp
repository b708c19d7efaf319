// load_scene_from_main_scene.cpp: every button writes all six loading flags, then loads the
// loading scene, which forwards to the destination.
#include "state/load_scene_from_main_scene.h"

#include "host/game_api.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace game {

namespace {
constexpr double kNoticeSeconds = 2.0;  // real time
}

void LoadSceneFromMainScene::Guardian() {
    // The position of the true flag picks the destination: third for the stage map, fourth for
    // Guardian, fifth for Gift, sixth for Summon. The flags are set before load_scene because the
    // loading scene forwards by them.
    Loading::SetFlags(engine(), false, false, false, true, false, false);
    engine().load_scene(scenes::kLoading);
}

void LoadSceneFromMainScene::Gift() {
    Loading::SetFlags(engine(), false, false, false, false, true, false);
    engine().load_scene(scenes::kLoading);
}

void LoadSceneFromMainScene::Summon() {
    Loading::SetFlags(engine(), false, false, false, false, false, true);
    engine().load_scene(scenes::kLoading);
}

void LoadSceneFromMainScene::Battle() {
    Loading::SetFlags(engine(), false, false, true, false, false, false);
    engine().load_scene(scenes::kLoading);
}

void LoadSceneFromMainScene::Maintain() {
    // spawnMaintainpic is a coroutine that suspends at its wait, so the press does not block the
    // game for the two seconds.
    start(spawnMaintainpic());
}

host::Routine LoadSceneFromMainScene::spawnMaintainpic() {
    MaintainPic->set_active(true);
    co_await host::wait_real(kNoticeSeconds);
    // Returns the notice to the hidden state the scene gives it, ready for the next press.
    MaintainPic->set_active(false);
}

}  // namespace game

HOST_REGISTER(game::LoadSceneFromMainScene);
