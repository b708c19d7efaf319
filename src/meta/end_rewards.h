// end_rewards.h: the reward display of a won battle. Once, when it first shows, it draws the
// stage's gold and crystal from the stage's ranges and shows them; GetRewards adds them to the
// saved totals. Depends on host/ and meta/coin.h.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class EndRewards final : public host::Behaviour {
public:
    int32_t StageGold = 0;
    int32_t StageCrystal = 0;
    host::Ref<host::Text> StageGoldText;
    host::Ref<host::Text> StageCrystalText;
    // Draw ranges, the upper bounds excluded; the stage table overrides them for stages 1 to 6.
    int32_t MaxStageGold = 0;
    int32_t MinStageGold = 0;
    int32_t MaxStageCrystal = 0;
    int32_t MinStageCrystal = 0;
    int32_t Number = 0;  // the stage, from "NumberOfStage"

    void activate() override;
    void GetRewards();

private:
    void ShowStageGold();
    void ShowStageCrystal();
};
HOST_FIELDS(EndRewards, StageGold, StageCrystal, StageGoldText, StageCrystalText, MaxStageGold, MinStageGold,
            MaxStageCrystal, MinStageCrystal, Number);
HOST_OPERATIONS(EndRewards, GetRewards);

// A stage's reward ranges, the upper bounds excluded.
struct RewardRange {
    int32_t min_gold, max_gold, min_crystal, max_crystal;
};
// The table EndRewards applies for stages 1 to 6; nullptr for any other stage.
const RewardRange* stage_rewards(int32_t stage);

}  // namespace game
