// sen_sor_attack2.cpp: the Void sensor's hits. Damage is dealt once per entry of the sensor's
// area into a target's area (the attack clip thrusts it in and out), never per frame.
#include "battle/lane/sen_sor_attack2.h"

#include "battle/lane/battle_end.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/element_rule.h"
#include "battle/lane/my_castle.h"
#include "host/scene.h"

namespace game {

void SenSorAttack2::update() {
    AttackDamage = readyToTakedam ? MyCharacter2->damage : 0;
}

void SenSorAttack2::trigger_enter(host::GameObject& other) {
    // A Void unit on the move brushes past everything.
    if (MyCharacter2->speed != 0) return;
    if (other.tag == "Guardian") {
        scene().instantiate(EffectAttackToGuardian.get(), other.position(), other.rotation());
        object().require<host::SoundSource>().play_once(SoundEffvoid);
        Character1& target = other.require<Character1>();
        // No rule applies when either side has no element: the previous damage is dealt again.
        if (auto dealt = element_rule(flags_of(*MyCharacter2), flags_of(target), AttackDamage))
            CalculatedDamage = *dealt;
        target.hp = sub32(target.hp, CalculatedDamage);
        if (target.hp <= 0) readyToWalk = true;
    } else if (other.tag == "MyCastle") {
        // Castles take the base damage, without the element rule and without a hit effect.
        object().require<host::SoundSource>().play_once(SoundEffvoid);
        MyCastle& castle = other.require<MyCastle>();
        castle.hp = sub32(castle.hp, AttackDamage);
        if (castle.hp <= 0) {
            readyToWalk = true;
            call_pause_menu(scene(), "PauseMenu.BadEnding");
        }
    }
}

}  // namespace game

HOST_REGISTER(game::SenSorAttack2);
