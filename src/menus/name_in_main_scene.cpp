// name_in_main_scene.cpp: an absent name shows as an empty label; it is not refreshed later.
#include "menus/name_in_main_scene.h"

#include "host/game_api.h"

namespace game {

void NameInMainScene::activate() {
    PlayerNameText->text = engine().storage().get_text("Playernames");
}

}  // namespace game

HOST_REGISTER(game::NameInMainScene);
