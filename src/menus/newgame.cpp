// newgame.cpp: a new game starts from an empty saved game state, once the player has said so.
#include "menus/newgame.h"

#include "host/game_api.h"
#include "state/saved_keys.h"
#include "state/scene_ids.h"

namespace game {

bool save_holds_progress(host::Storage& save) {
    if (!save.get_text("Playernames").empty() || save.get_int("UnlockedStage") >= 2 ||
        save.get_int("GetGold") > 0 || save.get_int("GetCrystal") > 0)
        return true;
    // A Guardian raised with every coin spent is progress too.
    for (int32_t card = 1; card <= 4; ++card)
        if (save.get_int(level_key(card)) >= 2) return true;
    return false;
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
