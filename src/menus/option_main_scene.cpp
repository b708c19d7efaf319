// option_main_scene.cpp: the title menu is loaded directly, not through the loading scene.
#include "menus/option_main_scene.h"

#include "host/game_api.h"
#include "state/scene_ids.h"

namespace game {

void OptionMainScene::OptionInMainScene() {
    OptionMenu->set_active(true);
}

void OptionMainScene::Back() {
    OptionMenu->set_active(false);
}

void OptionMainScene::Gotomainmenu() {
    engine().load_scene(scenes::kTitleMenu);
}

}  // namespace game

HOST_REGISTER(game::OptionMainScene);
