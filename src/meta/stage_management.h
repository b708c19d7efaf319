// stage_management.h: the battle's stage set-up, on the object named "StageManager". It reads
// the chosen stage and switches on that stage's enemy spawners with that stage's templates and
// intervals, before the spawners first act. Depends on host/ and the battle spawners.
#pragma once

#include <cstdint>
#include <vector>

#include "host/behaviour.h"

namespace game {

class StageManagement final : public host::Behaviour {
public:
    int32_t Number = 0;                                  // this battle's stage, from "NumberOfStage"
    std::vector<host::Ref<host::GameObject>> ListEnemy;  // enemy templates 0 to 4
    int32_t MaxGold = 0;
    int32_t MinGold = 0;
    int32_t MaxCrystal = 0;
    int32_t MinCrystal = 0;
    // Spawner objects, inactive until switched on: 0 and 1 wave spawners, 4 the boss spawner.
    std::vector<host::Ref<host::GameObject>> Stage;

    void activate() override;  // reads "NumberOfStage" into `Number`, then switch_on()
    // The stage table for `Number`: switches on that stage's spawners, then gives them their
    // templates and intervals. The pages that show a stage before its battle run it on a set-up
    // of their own (content/units/stage_roster.h).
    void switch_on();
};
HOST_FIELDS(StageManagement, Number, ListEnemy, MaxGold, MinGold, MaxCrystal, MinCrystal, Stage);

// The unit templates the switched-on spawners place (wave and boss), in spawner order: what the
// stage sends, once its set-up has run.
std::vector<host::GameObject*> templates_sent(const StageManagement& stages);

}  // namespace game
