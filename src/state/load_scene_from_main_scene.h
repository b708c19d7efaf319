// load_scene_from_main_scene.h: the hub's navigation buttons. Each leaves through the loading
// scene with its own destination flag; `Maintain` shows a notice for two seconds of real time.
// Depends on host/ and state/loading.h.
#pragma once

#include "host/behaviour.h"

namespace game {

class LoadSceneFromMainScene final : public host::Behaviour {
public:
    host::Ref<host::GameObject> MaintainPic;  // the "under maintenance" notice, hidden by the scene

    void Guardian();
    void Gift();
    void Summon();
    void Battle();  // to the stage map
    void Maintain();

    host::Routine spawnMaintainpic();
};
HOST_FIELDS(LoadSceneFromMainScene, MaintainPic);
HOST_OPERATIONS(LoadSceneFromMainScene, Guardian, Gift, Summon, Battle, Maintain);

}  // namespace game
