// spawn_character2.cpp: the wave cycle. The interval runs on game time, so a pause holds the next
// wave back; the aura-to-unit second runs on real time, so an aura already shown still yields its
// unit during a pause.
#include "battle/flow/spawn_character2.h"

#include "host/scene.h"

namespace game {

void SpawnCharacter2::update() {
    if (Isspawn) start(SpawnEnemy());
}

host::Routine SpawnCharacter2::SpawnEnemy() {
    start(SpawnAura());
    Isspawn = false;
    co_await host::wait_game(TimeToSpawn);
    Isspawn = true;
}

host::Routine SpawnCharacter2::SpawnAura() {
    object().require<host::SoundSource>().play_once(SpawnSound);
    host::GameObject& aura = DarkauraSpawn.get();
    scene().instantiate(aura, DarkauraSpawnloca->position(), aura.rotation());
    co_await host::wait_real(1.0);
    scene().instantiate(Void.get(), object().position(), {0, 0, 0});
}

}  // namespace game

HOST_REGISTER(game::SpawnCharacter2);
