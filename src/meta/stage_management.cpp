// stage_management.cpp: the stage table. Stage 3 takes template 3 and template 2 serves stage 5
// only; stage 6 has the boss alone. Any other stage number switches nothing on.
#include "meta/stage_management.h"

#include "battle/flow/spawn_boss.h"
#include "battle/flow/spawn_character2.h"
#include "host/game_api.h"
#include "meta/scene_parts.h"

namespace game {

namespace {
constexpr int32_t kSecondWaveInterval = 14;  // stage 5's second wave spawner
constexpr int32_t kBossInterval = 320;       // longer than a whole battle: one boss in practice
}  // namespace

void StageManagement::activate() {
    Number = engine().storage().get_int("NumberOfStage");
    switch_on();
}

// Only ever switches spawners on. Run again on the same set-up with another Number, it adds to the
// first run: after stage 4, stage 1 would leave spawner 1 active with template 3.
void StageManagement::switch_on() {
    // Indexes count from 0, and an array too short for the stage throws a SetupError naming the
    // field; stage 6 needs five elements in both arrays.
    auto spawner = [this](int i) -> host::GameObject& { return element(Stage, i, "Stage").get(); };
    auto enemy = [this](int i) { return element(ListEnemy, i, "ListEnemy"); };
    auto wave = [&](int i) -> SpawnCharacter2& { return spawner(i).require<SpawnCharacter2>(); };

    switch (Number) {
        case 1:
            spawner(0).set_active(true);
            wave(0).Void = enemy(0);
            break;
        case 2:
            spawner(0).set_active(true);
            wave(0).Void = enemy(1);
            break;
        case 3:
            spawner(0).set_active(true);
            wave(0).Void = enemy(3);
            break;
        case 4:
            spawner(0).set_active(true);
            spawner(1).set_active(true);
            wave(0).Void = enemy(1);
            wave(1).Void = enemy(3);
            break;
        case 5:
            spawner(0).set_active(true);
            spawner(1).set_active(true);
            wave(0).Void = enemy(2);
            wave(1).Void = enemy(3);
            // Only the second spawner's interval is set here; the first keeps the one it already
            // has.
            wave(1).TimeToSpawn = kSecondWaveInterval;
            break;
        case 6: {
            spawner(4).set_active(true);
            SpawnBoss& boss = spawner(4).require<SpawnBoss>();
            boss.Void = enemy(4);
            boss.TimeToSpawn = kBossInterval;
            break;
        }
        default:
            break;
    }
}

// The pointers are borrowed from the scene, not owned. For stage 5 on a fresh set-up the result is
// template 2, then template 3; for stage 6 it is template 4 alone.
std::vector<host::GameObject*> templates_sent(const StageManagement& stages) {
    std::vector<host::GameObject*> sent;
    for (const host::Ref<host::GameObject>& spawner : stages.Stage) {
        host::GameObject* s = spawner.object();
        // Skips references whose object is gone and spawners not switched on, so running this
        // before switch_on() on a fresh set-up gives an empty list.
        if (!s || !s->active_self()) continue;
        // A spawner with no template set adds nothing.
        if (auto* wave = s->get<SpawnCharacter2>(); wave && wave->Void) sent.push_back(wave->Void.object());
        if (auto* boss = s->get<SpawnBoss>(); boss && boss->Void) sent.push_back(boss->Void.object());
    }
    return sent;
}

}  // namespace game

HOST_REGISTER(game::StageManagement);
