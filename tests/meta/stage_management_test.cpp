// Tests of the battle's stage set-up: which spawners each stage switches on, with which
// templates and intervals.
#include "meta/stage_management.h"

#include <gtest/gtest.h>

#include <array>

#include "battle/flow/spawn_boss.h"
#include "battle/flow/spawn_character2.h"
#include "host/engine.h"

namespace {

// Differs from the 14 and 320 that stages write, so a kept interval can be told from a changed
// one.
constexpr int kSceneInterval = 7;  // the interval the battle scene gives the spawners

// Keeps pointers to the objects of the battle scene that build() made last. A test stores the
// stage number first and then calls build(), because the manager has read the number by the time
// build() returns.
struct StageManagementTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    std::array<host::GameObject*, 5> spawners{};
    std::array<host::GameObject*, 5> enemies{};
    host::GameObject* scene_default = nullptr;
    game::StageManagement* manager = nullptr;

    // Creates the manager, the templates and the spawners, and connects them all before the single
    // step at the end, in which the stage takes effect. Calling it again replaces the scene and
    // refreshes the pointers.
    void build() {
        host::Scene& s = engine.replace_scene("Battle", 3);
        manager = &s.create("StageManager").add<game::StageManagement>();
        scene_default = &s.create_template("SceneVoid");
        for (int i = 0; i < 5; ++i) {
            enemies[i] = &s.create_template("Enemy" + std::to_string(i));
            manager->ListEnemy.emplace_back(enemies[i]);
        }
        for (int i = 0; i < 5; ++i) {
            spawners[i] = &s.create("Spawner" + std::to_string(i));
            // Spawners start switched off, so one that is active after the step was switched on by
            // the manager. It also keeps them from acting before their template is set.
            spawners[i]->set_active(false);
            manager->Stage.emplace_back(spawners[i]);
        }
        // Only spawners 0 and 1 carry SpawnCharacter2, and spawner 4 carries SpawnBoss. Spawners 2
        // and 3 are plain objects that none of the stages switches on.
        for (int i : {0, 1}) {
            auto& w = spawners[i]->add<game::SpawnCharacter2>();
            w.Void = scene_default;
            w.TimeToSpawn = kSceneInterval;
        }
        auto& b = spawners[4]->add<game::SpawnBoss>();
        b.Void = scene_default;
        b.TimeToSpawn = kSceneInterval;
        b.SpawnPoint = &s.create("BossPoint");
        engine.step();
    }
    // Use it with 0 or 1 only: the other spawners do not have this component, and the result of
    // get() is dereferenced without a check.
    game::SpawnCharacter2& wave(int i) { return *spawners[i]->get<game::SpawnCharacter2>(); }
    game::SpawnBoss& boss() { return *spawners[4]->get<game::SpawnBoss>(); }
};

TEST_F(StageManagementTest, EachStageSwitchesOnItsSpawnersWithItsTemplates) {
    struct Case {
        int stage;
        std::array<bool, 5> on;
        int wave0_enemy, wave1_enemy, boss_enemy;  // -1: the scene's own template
        int wave1_interval, boss_interval;
    };
    // In stage 5, for example, spawners 0 and 1 run with Enemy2 and Enemy3, and the second one's
    // interval changes from 7 to 14. Stage 6 switches on spawner 4 alone, with Enemy4 and an
    // interval of 320.
    const Case cases[] = {
        {1, {true, false, false, false, false}, 0, -1, -1, kSceneInterval, kSceneInterval},
        {2, {true, false, false, false, false}, 1, -1, -1, kSceneInterval, kSceneInterval},
        {3, {true, false, false, false, false}, 3, -1, -1, kSceneInterval, kSceneInterval},
        {4, {true, true, false, false, false}, 1, 3, -1, kSceneInterval, kSceneInterval},
        {5, {true, true, false, false, false}, 2, 3, -1, 14, kSceneInterval},
        {6, {false, false, false, false, true}, -1, -1, 4, kSceneInterval, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        storage.set_int("NumberOfStage", c.stage);
        // A new scene for each row, so templates and intervals written for one stage cannot leak
        // into the next.
        build();
        EXPECT_EQ(manager->Number, c.stage);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(spawners[i]->active_self(), c.on[i]) << "spawner " << i;
        auto expected = [&](int enemy) { return enemy < 0 ? scene_default : enemies[enemy]; };
        EXPECT_EQ(wave(0).Void.object(), expected(c.wave0_enemy));
        EXPECT_EQ(wave(1).Void.object(), expected(c.wave1_enemy));
        EXPECT_EQ(boss().Void.object(), expected(c.boss_enemy));
        EXPECT_EQ(wave(0).TimeToSpawn, kSceneInterval);
        EXPECT_EQ(wave(1).TimeToSpawn, c.wave1_interval);
        EXPECT_EQ(boss().TimeToSpawn, c.boss_interval);
    }
}

TEST_F(StageManagementTest, AnyOtherStageSwitchesNothingOn) {
    // Covers both sides of the range 1 to 6 as well as values far from it. The spawners must also
    // keep the scene's own templates.
    for (int stage : {0, 7, -1, 100}) {
        SCOPED_TRACE(stage);
        storage.set_int("NumberOfStage", stage);
        build();
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(spawners[i]->active_self()) << "spawner " << i;
        EXPECT_EQ(wave(0).Void.object(), scene_default);
        EXPECT_EQ(boss().Void.object(), scene_default);
    }
}

TEST_F(StageManagementTest, AFreshStoreMeansStageZero) {
    build();
    EXPECT_EQ(manager->Number, 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(spawners[i]->active_self()) << "spawner " << i;
}

TEST_F(StageManagementTest, TheSpawnersHoldTheirTemplateWhenTheyFirstAct) {
    storage.set_int("NumberOfStage", 6);
    build();
    // The boss spawner places its boss in its first frame: a copy of the stage's template.
    host::Scene& s = engine.scene();
    bool boss_copy = false;
    // A placed copy carries the name of its template. Templates themselves are not in objects():
    // SceneVoid exists as a template, yet the next loop expects not to find it.
    for (host::GameObject* o : s.objects()) boss_copy |= o->name() == "Enemy4";
    // An object with this name would mean that the boss spawner acted before the manager had
    // replaced its template.
    for (host::GameObject* o : s.objects()) EXPECT_NE(o->name(), "SceneVoid");
    EXPECT_TRUE(boss_copy);
}

}  // namespace
