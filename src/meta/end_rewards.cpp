// end_rewards.cpp: one draw per battle scene, gold first, from the engine's one random source.
#include "meta/end_rewards.h"

#include <cstdint>
#include <limits>
#include <string>

#include "host/game_api.h"
#include "meta/coin.h"

namespace game {

namespace {
// Stages 1 to 6.
constexpr RewardRange kRewards[] = {
    {5, 7, 0, 2}, {5, 8, 0, 2}, {6, 8, 0, 2}, {7, 9, 0, 3}, {7, 10, 0, 3}, {8, 10, 0, 4},
};

// A damaged save could hold a total near the limit; the sum stays a valid 32-bit value.
int32_t saturating_add(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
}  // namespace

const RewardRange* stage_rewards(int32_t stage) {
    return stage >= 1 && stage <= 6 ? &kRewards[stage - 1] : nullptr;
}

void EndRewards::activate() {
    Number = engine().storage().get_int("NumberOfStage");
    if (const RewardRange* r = stage_rewards(Number)) {
        MaxStageGold = r->max_gold;
        MinStageGold = r->min_gold;
        MaxStageCrystal = r->max_crystal;
        MinStageCrystal = r->min_crystal;
    }
    StageGold = engine().random().range(MinStageGold, MaxStageGold);
    StageCrystal = engine().random().range(MinStageCrystal, MaxStageCrystal);
    ShowStageGold();
    ShowStageCrystal();
}

void EndRewards::GetRewards() {
    Coin::LoadForGrant(scene());
    engine().storage().set_int("GetGold", saturating_add(StageGold, Coin::totals(engine()).Gold));
    engine().storage().set_int("GetCrystal", saturating_add(StageCrystal, Coin::totals(engine()).Crystal));
}

void EndRewards::ShowStageGold() {
    StageGoldText->text = std::to_string(StageGold);
}

void EndRewards::ShowStageCrystal() {
    StageCrystalText->text = std::to_string(StageCrystal);
}

}  // namespace game

HOST_REGISTER(game::EndRewards);
