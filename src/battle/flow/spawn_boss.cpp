// spawn_boss.cpp: the boss cycle. The boss is placed before the spawner closes its cycle, so a
// spawner missing its template keeps trying (and the host reports the set-up error once).
#include "battle/flow/spawn_boss.h"

#include "host/scene.h"

namespace game {

void SpawnBoss::update() {
    if (Isspawn) start(SpawnEnemy());
}

host::Routine SpawnBoss::SpawnEnemy() {
    scene().instantiate(Void.get(), SpawnPoint->position(), {0, 0, 0});
    Isspawn = false;
    co_await host::wait_game(TimeToSpawn);
    Isspawn = true;
}

}  // namespace game

HOST_REGISTER(game::SpawnBoss);
