// name_box.cpp: no trimming and no length limit; an empty name is a name too.
#include "menus/name_box.h"

#include <string>

#include "host/game_api.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace game {

void NameBox::Ok() {
    const std::string name = PlayerName->text;
    engine().storage().set_text("Playernames", name);
    engine().log().game(name);
    // FormMainMenu has priority over FormGamePlay: the player arrives in the hub.
    Loading::SetFlags(engine(), true, false, true, false, false, false);
    engine().load_scene(scenes::kLoading);
}

void NameBox::Cancel() {
    engine().load_scene(scenes::kTitleMenu);
}

}  // namespace game

HOST_REGISTER(game::NameBox);
