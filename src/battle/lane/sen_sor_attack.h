// sen_sor_attack.h: a Guardian unit's attack sensor (tagged "SensorAttack"). It strikes Void units
// and the enemy castle, and felling the castle ends the battle in victory; its steps are
// LaneSensor's, in lane_sensor.h. Depends on host/ and battle/lane/lane_sensor.h.
#pragma once

#include "battle/lane/lane_sensor.h"
#include "host/sound.h"

namespace game {

class SenSorAttack final : public LaneSensor<GuardianSide> {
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
};
HOST_FIELDS(SenSorAttack, MyCharacter, AttackDamage, readyToWalk, readyToTakedam, SoundEff, CalculatedDamage,
            EffectAttackToVoid, WeakDam, StrongDam);

}  // namespace game
