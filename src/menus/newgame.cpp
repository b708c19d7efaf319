// newgame.cpp: a new game starts from an empty saved game state, once the player has said so.
#include "menus/newgame.h"

#include "host/game_api.h"
#include "state/scene_ids.h"

namespace game {

bool save_holds_progress(host::Storage& save) {
    return !save.get_text("Playernames").empty() || save.get_int("UnlockedStage") >= 2 ||
           save.get_int("GetGold") > 0 || save.get_int("GetCrystal") > 0;
}

void Newgame::touched() {
    if (StartOverPanel && save_holds_progress(engine().storage())) {
        StartOverPanel->set_active(true);
        return;
    }
    StartOver();
}

void Newgame::StartOver() {
    engine().storage().delete_all();
    engine().load_scene(scenes::kStory);
}

void Newgame::KeepSave() {
    StartOverPanel->set_active(false);
}

void Newgame::End() {
    engine().log().game("ออก");
    engine().quit();
}

}  // namespace game

HOST_REGISTER(game::Newgame);
