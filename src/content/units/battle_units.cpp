// battle_units.cpp: each unit's look, and the boss's own sound.
#include "content/units/battle_units.h"

#include "host/sound.h"

namespace content {

BattleUnits make_battle_units(host::Scene& scene, const LaneEffects& fx) {
    BattleUnits u;
    // The Guardians: earth, wind, water, fire.
    u.skull = make_guardian(scene, "Skull", {"unit_skull", "weapon_skull"}, fx);
    u.zet = make_guardian(scene, "Zet", {"unit_zet", "weapon_zet"}, fx);
    u.novil = make_guardian(scene, "Novil", {"unit_novil", "weapon_novil"}, fx);
    u.alexis = make_guardian(scene, "Alexis", {"unit_alexis", "weapon_alexis"}, fx);
    // The Void: the stage set-up's enemy templates 0 to 3, and the boss, template 4.
    u.grunt = make_void(scene, "VoidGrunt", {"unit_void_grunt", "weapon_void"}, fx);
    u.brute = make_void(scene, "VoidBrute", {"unit_void_brute", "weapon_void"}, fx);
    u.wisp = make_void(scene, "VoidWisp", {"unit_void_wisp", "weapon_void"}, fx);
    u.knight = make_void(scene, "VoidKnight", {"unit_void_knight", "weapon_void"}, fx);
    u.boss = make_void(scene, "VoidBoss", {"unit_void_boss", "weapon_boss", kBossScale}, fx);
    // The boss walks in silently: the stage's dialogue opens with its roar, and a second roar from
    // the boss itself would sound on top of it and outlast a skip.
    u.boss.root->add<host::SoundSource>().clip = {"boss_intro"};
    return u;
}

std::vector<UnitParts*> BattleUnits::all() {
    return {&skull, &zet, &novil, &alexis, &grunt, &brute, &wisp, &knight, &boss};
}

std::vector<host::Ref<host::GameObject>> BattleUnits::guardians() const {
    return {*skull.root, *zet.root, *novil.root, *alexis.root};
}

std::vector<host::Ref<host::GameObject>> BattleUnits::enemies() const {
    return {*grunt.root, *brute.root, *wisp.root, *knight.root, *boss.root};
}

}  // namespace content
