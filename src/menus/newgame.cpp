// newgame.cpp: a new game starts from an empty saved game state.
#include "menus/newgame.h"

#include "host/engine.h"
#include "state/scene_ids.h"

namespace game {

void Newgame::touched() {
    engine().storage().delete_all();
    engine().load_scene(scenes::kStory);
}

void Newgame::End() {
    engine().log().game("ออก");
    engine().quit();
}

}  // namespace game
