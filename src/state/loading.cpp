// loading.cpp: one wait per frame while a flag is set. The wait started in the first frame ends
// first and loads the destination; the later ones end with the loading scene.
#include "state/loading.h"

#include "host/game_api.h"
#include "state/scene_ids.h"

namespace game {

namespace {
constexpr double kLoadingSeconds = 4.0;  // game time: stands still while the time scale is 0
}

void Loading::SetFlags(bool form_main_menu, bool form_team_selected, bool form_game_play, bool to_guardian,
                       bool to_gift, bool to_summon) {
    FormMainMenu = form_main_menu;
    FormTeamSelected = form_team_selected;
    FormGamePlay = form_game_play;
    ToGuardianScene = to_guardian;
    ToGiftScene = to_gift;
    ToSummonScene = to_summon;
}

void Loading::update() {
    if (FormMainMenu)
        start(FromMM());
    else if (FormTeamSelected)
        start(FromTS());
    else if (FormGamePlay)
        start(FromGP());
    else if (ToGuardianScene)
        start(ToGuardian());
    else if (ToGiftScene)
        start(ToGift());
    else if (ToSummonScene)
        start(ToSummon());
}

host::Routine Loading::WaitThenLoad(int scene_index) {
    // Named at once, so the platform can make the destination's pictures while this scene shows.
    engine().expect_scene(scene_index);
    co_await host::wait_game(kLoadingSeconds);
    engine().load_scene(scene_index);
}

host::Routine Loading::FromMM() {
    return WaitThenLoad(scenes::kHub);
}
host::Routine Loading::FromTS() {
    return WaitThenLoad(scenes::kBattle);
}
host::Routine Loading::FromGP() {
    return WaitThenLoad(scenes::kStageMap);
}
host::Routine Loading::ToGuardian() {
    return WaitThenLoad(scenes::kGuardian);
}
host::Routine Loading::ToGift() {
    return WaitThenLoad(scenes::kGift);
}
host::Routine Loading::ToSummon() {
    return WaitThenLoad(scenes::kSummon);
}

}  // namespace game
