// sen_sor_attack2.h: a Void unit's attack sensor (tagged "SensorAttackvoid"). It strikes Guardian
// units and the player's castle only while its unit stands still (speed exactly 0), and felling the
// castle ends the battle in defeat; its steps are LaneSensor's, in lane_sensor.h.
// Depends on host/ and battle/lane/lane_sensor.h.
#pragma once

#include "battle/lane/lane_sensor.h"
#include "host/sound.h"

namespace game {

class SenSorAttack2 final : public LaneSensor<VoidSide> {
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
};
HOST_FIELDS(SenSorAttack2, MyCharacter2, AttackDamage, readyToWalk, readyToTakedam, SoundEffvoid,
            CalculatedDamage, EffectAttackToGuardian, WeakDam, StrongDam);

}  // namespace game
