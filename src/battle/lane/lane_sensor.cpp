// lane_sensor.cpp: a sensor's hits, for both sides. Damage is dealt once per entry of the sensor's
// area into a target's area (the attack clip thrusts it in and out), never per frame.
#include "battle/lane/lane_sensor.h"

#include "battle/lane/battle_end.h"
#include "battle/lane/castle.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/element_rule.h"
#include "battle/lane/my_castle.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "host/scene.h"

namespace game {

template <class Side>
void LaneSensor<Side>::update() {
    auto& s = self();
    s.AttackDamage = s.readyToTakedam ? Side::owner_of(s)->damage : 0;
}

template <class Side>
void LaneSensor<Side>::trigger_enter(host::GameObject& other) {
    using Enemy = typename Side::Enemy;
    auto& s = self();
    if constexpr (Side::kStrikesOnlyStanding)
        if (Side::owner_of(s)->speed != 0) return;
    if (other.tag == Enemy::kUnitTag) {
        scene().instantiate(Side::hit_effect_of(s).get(), other.position(), other.rotation());
        object().template require<host::SoundSource>().play_once(Side::hit_sound_of(s));
        auto& target = other.require<typename Enemy::UnitT>();
        // No rule applies when either side has no element: the previous damage is dealt again.
        if (auto dealt = element_rule(flags_of(*Side::owner_of(s)), flags_of(target), s.AttackDamage))
            s.CalculatedDamage = *dealt;
        target.hp = sub32(target.hp, s.CalculatedDamage);
        if (target.hp <= 0) s.readyToWalk = true;
    } else if (other.tag == Enemy::kCastleTag) {
        // Castles take the base damage, without the element rule and without a hit effect.
        object().template require<host::SoundSource>().play_once(Side::hit_sound_of(s));
        auto& castle = other.require<typename Enemy::CastleT>();
        castle.hp = sub32(castle.hp, s.AttackDamage);
        if (castle.hp <= 0) {
            if constexpr (Side::kWalksOnAfterCastleFalls) s.readyToWalk = true;
            call_pause_menu(scene(), Side::kEnding);
        }
    }
}

template class LaneSensor<GuardianSide>;
template class LaneSensor<VoidSide>;

}  // namespace game
