// Tests of the test walker: it walks left for ever and holds up a Void unit it finds within one
// unit of its left only until that unit's own next step.
#include "battle/lane/test_cha.h"

#include <gtest/gtest.h>

#include "lane_kit.h"

namespace {

using lane_kit::Kit;

TEST(TestCha, WalksLeftAtItsSpeedAndNeverStops) {
    Kit kit;
    host::GameObject& w = kit.scene->create("Walker");
    auto& walker = w.add<game::TestCha>();
    EXPECT_EQ(walker.speed, 1);
    kit.area("Castle", "Castle", {-0.5f, 0, 0});
    kit.frames(120);
    EXPECT_NEAR(w.position().x, -2, 1e-3);
}

TEST(TestCha, HoldsUpAVoidUnitItsRayFindsUntilThatUnitsNextStep) {
    Kit kit;
    // The Void unit steps first (created first), then the walker writes its speed.
    auto& v = kit.enemy({-2, 0, 0}, {.speedtrue = 1, .ray = 0});
    host::GameObject& w = kit.scene->create("Walker");
    w.add<game::TestCha>().speed = 0;
    w.set_position({-1.2f, 0, 0});  // its ray reaches to -2.2, into the Void unit's body
    kit.frames(2);                  // the unit's area joins the world after its first frame
    EXPECT_EQ(v.speed, 0);
    float x = v.object().position().x;
    kit.frames(1);
    EXPECT_EQ(v.speed, 0);
    EXPECT_NEAR(v.object().position().x, x + 1.0f / 60, 1e-5) << "the unit walked on in its own step";
}

TEST(TestCha, AVoidUnitOutOfItsReachOrOnItsOtherSideWalksOn) {
    for (float walker_x : {0.0f, -3.0f}) {
        Kit kit;
        auto& v = kit.enemy({-2, 0, 0}, {.speedtrue = 1, .ray = 0});
        host::GameObject& w = kit.scene->create("Walker");
        w.add<game::TestCha>().speed = 0;
        w.set_position({walker_x, 0, 0});
        kit.frames(2);
        EXPECT_EQ(v.speed, 1) << walker_x;
    }
}

}  // namespace
