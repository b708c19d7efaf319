// continue.cpp: no check is made that a saved game exists.
#include "menus/continue.h"

#include "host/game_api.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace game {

void Continue::touched() {
    Loading::SetFlags(engine(), true, false, false, false, false, false);
    engine().load_scene(scenes::kLoading);
}

}  // namespace game

HOST_REGISTER(game::Continue);
