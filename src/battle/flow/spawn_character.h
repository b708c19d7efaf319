// spawn_character.h: one card slot of the battle's card bar. Pressing the card arms a summon when
// the mana pool holds the card's cost; the slot's next frame past its cooldown pays the mana,
// shows the aura and places the Guardian its picture names (Zet at once, the others half a second
// of real time later, with the summon sound), then fills its cooldown overlay. Depends on host/ and
// the mana pool on "ManaGroup".
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/sound.h"
#include "host/widgets.h"

namespace game {

class SpawnCharacter final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Skull, Zet, Novil, Alexis;       // Guardian unit templates
    host::Ref<host::GameObject> SpawnLocation1;                  // where Skull, Novil and Alexis appear
    host::Ref<host::GameObject> SpawnLocation2;                  // where Zet appears
    host::Ref<host::GameObject> SpawnLocation3, SpawnLocation4;  // unused
    float NextSummon = 0;                  // game time after which the slot may summon again
    float CooldownSummon = 2.0f;           // seconds
    host::Ref<host::Image> ImageCooldown;  // overlay whose fill grows while the cooldown runs
    bool IsCooldown = false;
    bool CanSummon = false;      // armed by a press with enough mana; cleared when the cooldown ends
    int32_t hp = 0, damage = 0;  // unused: units take theirs from their templates
    int32_t manacost = 0;        // written by the card bar set-up
    host::Ref<host::GameObject> auraSpawn;  // aura template
    host::Ref<host::GameObject> auraSpawnLocation;
    host::SoundClip SummonSound;  // played on the slot's own sound source

    void pressed() override;
    void update() override;

    host::Routine SpawnSkull();
    host::Routine SpawnNoWill();
    host::Routine SpawnAlexis();

private:
    bool Summon();  // false when the picture names no unit
    void CooldownStep();
    void ShowAura();
    host::Routine SummonAfterHalfSecond(host::Ref<host::GameObject> unit);
};
HOST_FIELDS(SpawnCharacter, Skull, Zet, Novil, Alexis, SpawnLocation1, SpawnLocation2, SpawnLocation3,
            SpawnLocation4, NextSummon, CooldownSummon, ImageCooldown, IsCooldown, CanSummon, hp, damage,
            manacost, auraSpawn, auraSpawnLocation, SummonSound);

}  // namespace game
