// sen_sor_attack2.h: a Void unit's attack sensor (tagged "SensorAttackvoid"). It strikes only
// while its unit stands still (speed exactly 0). When its area enters a Guardian unit it deals its
// owner's damage through the element rule; when it enters the player's castle it deals the base
// damage and, if the castle falls, ends the battle in defeat. It also holds its unit's walking
// state.
#pragma once

#include "host/behaviour.h"
#include "host/sound.h"

namespace game {

class Character2;

class SenSorAttack2 final : public host::Behaviour {
public:
    host::Ref<Character2> MyCharacter2;  // the owning unit
    int32_t AttackDamage = 0;            // the owner's damage while it attacks, else 0
    bool readyToWalk = false;            // the owner walks (true) or stands and attacks (false)
    bool readyToTakedam = false;         // true while the owner attacks; only the owner writes it
    host::SoundClip SoundEffvoid;        // played on each hit
    int32_t CalculatedDamage = 0;        // the latest hit on a unit, after the element rule
    host::Ref<host::GameObject> EffectAttackToGuardian;  // hit effect template
    host::Ref<host::GameObject> WeakDam;                 // marker templates, never shown by the hit
    host::Ref<host::GameObject> StrongDam;

    void update() override;
    void trigger_enter(host::GameObject& other) override;
};
HOST_FIELDS(SenSorAttack2, MyCharacter2, AttackDamage, readyToWalk, readyToTakedam, SoundEffvoid,
            CalculatedDamage, EffectAttackToGuardian, WeakDam, StrongDam);

}  // namespace game
