// Tests of the boss spawner: one boss at the first frame with no aura and no sound, the next only
// after the whole interval of game time.
#include "battle/flow/spawn_boss.h"

#include <gtest/gtest.h>

#include "host/engine.h"

namespace {

using namespace host;
using game::SpawnBoss;

struct BossTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene* scene = nullptr;
    GameObject* spawner = nullptr;
    SpawnBoss* boss = nullptr;

    void SetUp() override {
        scene = &engine.replace_scene("Battle");
        GameObject& tmpl = scene->create_template("Boss");
        tmpl.tag = "Void";
        tmpl.transform().rotation = {0, 180, 0};
        GameObject& point = scene->create("BossPoint");
        point.set_position({-9, 0.5f, 0});
        spawner = &scene->create("BossSpawner");
        spawner->set_position({3, 3, 0});
        spawner->add<SoundSource>();
        boss = &spawner->add<SpawnBoss>();
        boss->Void = tmpl;
        boss->SpawnPoint = point;
        boss->TimeToSpawn = 320;
    }
    size_t bosses() const { return scene->count_with_tag("Void"); }
    void run_game_seconds(double s) {
        const double until = engine.clock().game_time + s;
        while (engine.clock().game_time + 1e-9 < until) engine.step();
    }
};

TEST_F(BossTest, OneBossAtTheFirstFrameAtItsPointWithoutSound) {
    engine.step();
    ASSERT_EQ(bosses(), 1u);
    GameObject* b = scene->find_with_tag("Void");
    EXPECT_EQ(b->position(), (Vec3{-9, 0.5f, 0}));
    EXPECT_EQ(b->rotation(), (Vec3{0, 0, 0}));
    EXPECT_EQ(spawner->get<SoundSource>()->plays, 0);
    EXPECT_FALSE(boss->Isspawn);
}

TEST_F(BossTest, TheSecondBossComesOnlyAfterTheWholeIntervalOfGameTime) {
    engine.step();
    const double first = engine.clock().game_time;
    run_game_seconds(180);
    engine.set_time_scale(0);  // a long pause adds nothing to the interval
    for (int i = 0; i < 60 * 200; ++i) engine.step();
    EXPECT_EQ(bosses(), 1u);
    engine.set_time_scale(1);
    run_game_seconds(320 - 180 - 0.1);
    EXPECT_EQ(bosses(), 1u);
    run_game_seconds(0.2);
    ASSERT_EQ(bosses(), 2u);
    EXPECT_NEAR(engine.clock().game_time - first, 320.0, 0.2);
}

TEST_F(BossTest, AMissingTemplateIsReportedOnceAndTheSpawnerKeepsTrying) {
    boss->Void = Ref<GameObject>();
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_EQ(bosses(), 0u);
    EXPECT_TRUE(boss->Isspawn);
    EXPECT_EQ(engine.log().warnings().size(), 1u);
    // Once the stage gives the template, the next frame places the boss.
    boss->Void = *scene->find_any("Boss");
    engine.step();
    EXPECT_EQ(bosses(), 1u);
}

}  // namespace
