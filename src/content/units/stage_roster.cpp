// stage_roster.cpp: the spawners carry the names the battle's tuning gives their intervals by.
#include "content/units/stage_roster.h"

#include "battle/flow/spawn_boss.h"
#include "battle/flow/spawn_character2.h"
#include "content/tuning/guardian_levels.h"
#include "content/tuning/tuning.h"
#include "content/units/battle_units.h"
#include "host/game_api.h"

namespace content {

// Builds the units first, then the spawners, tunes both for the stage, and only then runs the
// stage table, which works on the finished templates. Only references leave here; the objects stay
// in the scene.
StageRoster make_stage_roster(host::Scene& scene, const LaneEffects& fx, int32_t stage) {
    BattleUnits units = make_battle_units(scene, fx);
    host::GameObject& set_up = scene.create_template("StageSetUp" + std::to_string(stage));
    host::GameObject& wave1 = scene.create("WaveSpawner1", &set_up);
    host::GameObject& wave2 = scene.create("WaveSpawner2", &set_up);
    host::GameObject& boss = scene.create("BossSpawner", &set_up);
    // All start inactive, so a spawner left active at the end was switched on by the table.
    for (host::GameObject* s : {&wave1, &wave2, &boss}) s->set_active(false);
    wave1.add<game::SpawnCharacter2>();
    wave2.add<game::SpawnCharacter2>();
    boss.add<game::SpawnBoss>();

    Tuning tuning = Tuning::load(scene.game().assets(), kBattleTuning, scene.game().log());
    tuning.choose_stage(stage);
    std::vector<UnitParts*> all = units.all();
    // Limited to these units, so the file's castle lines are neither written nor reported as
    // unknown here.
    apply_unit_tuning(scene, tuning, all, TuningReach::units);
    // Passed by pointer because another stage's roster in this scene has spawners of the same
    // names.
    tuning.apply(scene, {&wave1, &wave2});
    // The Guardians at the levels the battle will give them.
    apply_guardian_levels(load_level_rules(scene.game().assets(), scene.game().log()), scene.game().storage(),
                          {units.skull.root, units.zet.root, units.novil.root, units.alexis.root});

    auto& stages = set_up.add<game::StageManagement>();
    stages.ListEnemy = units.enemies();
    stages.Stage = {wave1, wave2, {}, {}, boss};
    // Set before switch_on, which picks the spawners for this stage.
    stages.Number = stage;
    stages.switch_on();
    return {units.guardians(), stages};
}

}  // namespace content
