// spawn_character2.h: a Void wave spawner. Each cycle shows a dark aura with a sound, places one
// Void unit a second later at the spawner itself, and after `TimeToSpawn` seconds of game time
// lets the next cycle begin. Depends on host/ only.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/sound.h"

namespace game {

class SpawnCharacter2 final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Void;           // unit template placed each cycle; the stage may replace it
    host::Ref<host::GameObject> SpawnPoint;     // unused: units appear at the spawner's own position
    bool Isspawn = true;                        // a new cycle may begin
    int32_t TimeToSpawn = 0;                    // seconds of game time from one cycle's start to the next
    host::Ref<host::GameObject> DarkauraSpawn;  // aura template shown before each unit
    host::Ref<host::GameObject> DarkauraSpawnloca;  // where the aura appears
    host::SoundClip SpawnSound;                     // played on the spawner's own sound source

    void update() override;
    host::Routine SpawnEnemy();
    host::Routine SpawnAura();
};
HOST_FIELDS(SpawnCharacter2, Void, SpawnPoint, Isspawn, TimeToSpawn, DarkauraSpawn, DarkauraSpawnloca,
            SpawnSound);

}  // namespace game
