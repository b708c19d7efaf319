// Tests of the endless scenery: the spawner places two strips, and each strip tagged "Bg" that
// leaves the clean-up area is removed and replaced by exactly one new strip at the spawn point.
#include "menus/clean_up.h"

#include <gtest/gtest.h>

#include <set>

#include "host/engine.h"
#include "host/physics.h"
#include "menus/cloud.h"
#include "menus/summon_cloud.h"

namespace {

struct SceneryTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* spawn = nullptr;
    host::GameObject* cleanup = nullptr;

    void SetUp() override {
        host::Scene& s = engine.replace_scene("Title", 0);
        host::GameObject& strip = s.create_template("Strip");
        strip.tag = "Bg";
        strip.add<game::Cloud>().speed = 10;
        strip.add<host::Area>().size = {1, 1, 0};
        host::GameObject& main_pos = s.create("MainPos");
        main_pos.transform().position = {0, 2, 0};
        spawn = &s.create("SpawnPos");
        spawn->transform().position = {20, 2, 0};
        host::GameObject& spawner = s.create("Roadspawn");
        auto& summon = spawner.add<game::SummonCloud>();
        summon.Roadprefabs = &strip;
        summon.MainPos = &main_pos;
        summon.SpawnPos = spawn;
        // The view: strips leave it on the left, past x = -25.
        cleanup = &s.create("CleanUp");
        cleanup->add<host::Area>().size = {50, 20, 0};
        cleanup->add<game::CleanUp>().Roadspawn = &spawner;
    }
    std::vector<host::GameObject*> strips() { return engine.scene().all_with_tag("Bg"); }
};

TEST_F(SceneryTest, TwoStripsAtTheStartAndOneNewAtTheSpawnPointForEachThatLeaves) {
    engine.step();
    auto first = strips();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first[0]->position().x, -10.0f / 60, 1e-3f);  // created at MainPos, then one frame of drift
    EXPECT_NEAR(first[1]->position().x, 20.0f - 10.0f / 60, 1e-3f);
    EXPECT_EQ(first[0]->position().y, 2.0f);
    EXPECT_EQ(first[0]->rotation().z, 0.0f);

    std::set<uint64_t> seen;
    int replaced = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {  // 20 seconds: the strips go round several times
        const size_t before = seen.size();
        engine.step();
        auto now = strips();
        ASSERT_EQ(now.size(), 2u) << "frame " << frame;
        for (auto* strip : now) {
            EXPECT_GT(strip->position().x, -26.0f);  // never far past the clean-up edge
            if (seen.insert(strip->serial()).second && before) {
                // A new strip starts at the spawn point (and drifts in the frames after).
                EXPECT_NEAR(strip->position().x, 20.0f, 0.5f);
                ++replaced;
            }
        }
        if (frame == 0) seen.insert(first[0]->serial()), seen.insert(first[1]->serial());
    }
    // 200 units of drift: each strip needs 45.5 units to leave after spawning at 20.
    EXPECT_GE(replaced, 7);
    EXPECT_LE(replaced, 9);
}

TEST_F(SceneryTest, ObjectsWithOtherTagsLeaveUnnoticedAndAPauseStopsEverything) {
    host::GameObject& bird = engine.scene().create("Bird");
    bird.tag = "Untagged";
    bird.add<host::Area>().size = {1, 1, 0};
    bird.add<game::Cloud>().speed = 30;
    for (int frame = 0; frame < 90; ++frame) engine.step();  // the bird is out after about a second
    EXPECT_FALSE(bird.removed());
    EXPECT_LT(bird.position().x, -26.0f);
    EXPECT_EQ(strips().size(), 2u);
    EXPECT_EQ(engine.scene().count_with_tag("Bg"), 2u);
    const auto held = strips();
    const float x0 = held[0]->position().x;
    engine.set_time_scale(0);
    for (int frame = 0; frame < 600; ++frame) engine.step();
    EXPECT_EQ(strips(), held);
    EXPECT_EQ(held[0]->position().x, x0);
    engine.set_time_scale(1);
}

}  // namespace
