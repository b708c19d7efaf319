// victory_stars.cpp: the castle's half is half of its bar's maximum, the hit points it began with
// (a fallen castle's bar is gone: it earns no star). The stars are lit before they are kept, so
// that a set-up without its stage set-up still shows them.
#include "content/presentation/victory_stars.h"

#include "battle/flow/timer.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/my_castle.h"
#include "host/game_api.h"
#include "meta/stage_stars.h"

namespace content {

namespace {
constexpr host::Color kLit{255, 255, 255, 255};
constexpr host::Color kDark{60, 56, 80, 255};
}  // namespace

void VictoryStars::activate() {
    bool castle_star = false;
    if (PlayerCastle) {
        const auto& castle = PlayerCastle->require<game::MyCastle>();
        if (castle.HealthSlider) {
            const float full = castle.HealthSlider->Hpslider->max;
            castle_star = castle.hp > full / 2;
        }
    }
    const bool time_star = LevelTimer && LevelTimer->require<game::Timer>().MaxTime >= spare_seconds;
    Star1->color = kLit;
    Star2->color = castle_star ? kLit : kDark;
    Star3->color = time_star ? kLit : kDark;
    earned = 1 + (castle_star ? 1 : 0) + (time_star ? 1 : 0);
    best = game::keep_stars(engine().storage(), stages->Number, earned);
}

}  // namespace content

HOST_REGISTER(content::VictoryStars);
