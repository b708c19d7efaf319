// loading.cpp: one wait per frame while a flag is set. The wait started in the first frame ends
// first and loads the destination; the later ones end with the loading scene.
#include "state/loading.h"

#include "host/game_api.h"
#include "state/scene_ids.h"

namespace game {

namespace {
constexpr double kLoadingSeconds = 4.0;  // game time: stands still while the time scale is 0
}

void Loading::SetFlags(host::GameApi& game, bool form_main_menu, bool form_team_selected, bool form_game_play,
                       bool to_guardian, bool to_gift, bool to_summon) {
    flags(game) = {form_main_menu, form_team_selected, form_game_play, to_guardian, to_gift, to_summon};
}

void Loading::update() {
    const Flags& f = flags(engine());
    if (f.FormMainMenu)
        start(FromMM());
    else if (f.FormTeamSelected)
        start(FromTS());
    else if (f.FormGamePlay)
        start(FromGP());
    else if (f.ToGuardianScene)
        start(ToGuardian());
    else if (f.ToGiftScene)
        start(ToGift());
    else if (f.ToSummonScene)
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

HOST_REGISTER(game::Loading);
