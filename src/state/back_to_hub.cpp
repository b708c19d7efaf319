// back_to_hub.cpp: like every caller of the loading scene, it writes all six flags.
#include "state/back_to_hub.h"

#include "host/game_api.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace game {

void BackToHub::Back() {
    Loading::SetFlags(engine(), true, false, false, false, false, false);
    engine().load_scene(scenes::kLoading);
}

}  // namespace game

HOST_REGISTER(game::BackToHub);
