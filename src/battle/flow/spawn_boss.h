// spawn_boss.h: the boss spawner. Each cycle places the boss template at `SpawnPoint` at once,
// with no aura and no sound, and lets the next cycle begin after `TimeToSpawn` seconds of game
// time. Depends on host/ only.
#pragma once

#include <cstdint>

#include "host/behaviour.h"

namespace game {

class SpawnBoss final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Void;        // boss template; the boss stage sets it
    host::Ref<host::GameObject> SpawnPoint;  // where the boss appears
    bool Isspawn = true;                     // a new cycle may begin
    int32_t TimeToSpawn = 0;                 // seconds of game time between bosses

    void update() override;
    host::Routine SpawnEnemy();
};
HOST_FIELDS(SpawnBoss, Void, SpawnPoint, Isspawn, TimeToSpawn);

}  // namespace game
