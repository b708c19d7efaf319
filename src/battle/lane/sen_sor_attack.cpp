// sen_sor_attack.cpp: the Guardian sensor's hits. Damage is dealt once per entry of the sensor's
// area into a target's area (the attack clip thrusts it in and out), never per frame.
#include "battle/lane/sen_sor_attack.h"

#include "battle/lane/battle_end.h"
#include "battle/lane/castle.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/element_rule.h"
#include "host/scene.h"

namespace game {

void SenSorAttack::update() {
    AttackDamage = readyToTakedam ? MyCharacter->damage : 0;
}

void SenSorAttack::trigger_enter(host::GameObject& other) {
    if (other.tag == "Void") {
        scene().instantiate(EffectAttackToVoid.get(), other.position(), other.rotation());
        object().require<host::SoundSource>().play_once(SoundEff);
        Character2& target = other.require<Character2>();
        // No rule applies when either side has no element: the previous damage is dealt again.
        if (auto dealt = element_rule(flags_of(*MyCharacter), flags_of(target), AttackDamage))
            CalculatedDamage = *dealt;
        target.hp = sub32(target.hp, CalculatedDamage);
        if (target.hp <= 0) readyToWalk = true;
    } else if (other.tag == "Castle") {
        // Castles take the base damage, without the element rule and without a hit effect.
        object().require<host::SoundSource>().play_once(SoundEff);
        Castle& castle = other.require<Castle>();
        castle.hp = sub32(castle.hp, AttackDamage);
        if (castle.hp <= 0) call_pause_menu(scene(), "PauseMenu.Ending");
    }
}

}  // namespace game

HOST_REGISTER(game::SenSorAttack);
