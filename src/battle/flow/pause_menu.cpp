// pause_menu.cpp: the panels, the time scale and the ways out of a battle.
#include "battle/flow/pause_menu.h"

#include "host/game_api.h"
#include "meta/stage_management.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace game {

void PauseMenu::Pause() {
    PauseMenuUI->set_active(true);
    engine().set_time_scale(0);
    GameIsPause = true;
}

void PauseMenu::Resume() {
    PauseMenuUI->set_active(false);
    engine().set_time_scale(1);
    GameIsPause = false;
}

void PauseMenu::Menu() {
    OptionMenu->set_active(true);
    PauseMenuUI->set_active(false);
}

void PauseMenu::Toturial() {
    ToturialMenuUI->set_active(true);
    PauseMenuUI->set_active(false);
}

void PauseMenu::BackfromToturialToPauseMenu() {
    PauseMenuUI->set_active(true);
    ToturialMenuUI->set_active(false);
}

// Ending and BadEnding may come while another panel is up: they add their own and leave the rest.
void PauseMenu::Ending() {
    EndmenuUI->set_active(true);
    ToturialMenuUItest->set_active(true);
    engine().set_time_scale(0);
    GameIsPause = true;
}

void PauseMenu::BadEnding() {
    BadEndMenuUI->set_active(true);
    engine().set_time_scale(0);
    GameIsPause = true;
}

void PauseMenu::ResumeEnding() {
    EndmenuUI->set_active(false);
    engine().set_time_scale(1);
    GameIsPause = false;
}

void PauseMenu::Quit() {
    LeaveBattle(false, false);
}
void PauseMenu::GiveUp() {
    LeaveBattle(true, false);
}
void PauseMenu::NextStage() {
    LeaveBattle(true, true);
}

// Every way out clears the team so the next one starts from empty slots. "No5" stays on purpose:
// only a new game clears it.
void PauseMenu::LeaveBattle(bool clear_gifts, bool unlock_next_stage) {
    host::Storage& save = engine().storage();
    for (const char* key : {"No1", "No2", "No3", "No4"}) save.delete_key(key);
    if (clear_gifts)
        for (const char* key : {"GiftNo1", "GiftNo2"}) save.delete_key(key);
    Loading::SetFlags(engine(), false, false, true, false, false,
                      false);  // the loading scene goes to the stage map
    if (unlock_next_stage) UnlockNextStage();
    engine().load_scene(scenes::kLoading);  // takes effect once this operation has returned
    // The time scale is global and the loading scene waits on game time: a battle left from a
    // stopped screen must not carry the stop along.
    Resume();
}

// Winning stage n (1 to 5) opens stage n + 1 unless a later stage is already open; the frontier
// never goes down, and winning stage 6 opens nothing.
void PauseMenu::UnlockNextStage() {
    const int32_t stage = find("StageManager").require<StageManagement>().Number;
    host::Storage& save = engine().storage();
    const int32_t unlocked = save.get_int("UnlockedStage");
    for (int32_t k = 1; k <= 5; ++k) {
        if (stage == k && unlocked <= k) {
            save.set_int("UnlockedStage", k + 1);
            return;
        }
    }
}

}  // namespace game

HOST_REGISTER(game::PauseMenu);
