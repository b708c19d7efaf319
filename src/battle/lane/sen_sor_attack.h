// sen_sor_attack.h: a Guardian unit's attack sensor (tagged "SensorAttack"). When its area enters
// a Void unit it deals its owner's damage through the element rule; when it enters the enemy
// castle it deals the base damage and, if the castle falls, ends the battle in victory. It also
// holds its unit's walking state.
#pragma once

#include "host/behaviour.h"
#include "host/sound.h"

namespace game {

class Character1;

class SenSorAttack final : public host::Behaviour {
public:
    host::Ref<Character1> MyCharacter;               // the owning unit
    int32_t AttackDamage = 0;                        // the owner's damage while it attacks, else 0
    bool readyToWalk = false;                        // the owner walks (true) or stands and attacks (false)
    bool readyToTakedam = false;                     // true while the owner attacks; only the owner writes it
    host::SoundClip SoundEff;                        // played on each hit
    int32_t CalculatedDamage = 0;                    // the latest hit on a unit, after the element rule
    host::Ref<host::GameObject> EffectAttackToVoid;  // hit effect template
    host::Ref<host::GameObject> WeakDam;             // marker templates, never shown by the hit
    host::Ref<host::GameObject> StrongDam;

    void update() override;
    void trigger_enter(host::GameObject& other) override;
};
HOST_FIELDS(SenSorAttack, MyCharacter, AttackDamage, readyToWalk, readyToTakedam, SoundEff, CalculatedDamage,
            EffectAttackToVoid, WeakDam, StrongDam);

}  // namespace game
