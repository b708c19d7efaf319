// Tests of the stage map's camera arrows over the three pages.
#include "meta/goleft.h"

#include <gtest/gtest.h>

#include "host/engine.h"

namespace {

// Puts the arrows' behaviour on an object of its own and hands it the scene's camera and both
// arrow objects. The references are set before the first step, so they are ready when the
// behaviour starts.
struct GoleftTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* camera = nullptr;
    host::GameObject* left_arrow = nullptr;
    host::GameObject* right_arrow = nullptr;
    host::GameObject* arrows = nullptr;

    void SetUp() override {
        host::Scene& s = engine.replace_scene("StageMap", 4);
        camera = s.camera_object();
        // This position belongs to no page, so the coordinates checked after the first step must
        // have been written by the behaviour.
        camera->transform().position = {3, 2, 1};
        left_arrow = &s.create("LeftArrow");
        right_arrow = &s.create("RightArrow");
        arrows = &s.create("Arrows");
        auto& g = arrows->add<game::Goleft>();
        g.cam = camera;
        g.leftbutton = left_arrow;
        g.rightbutton = right_arrow;
        engine.step();
    }
    void call(const char* op) {
        // A failed ASSERT here leaves only this helper, not the calling test: the step is skipped
        // and the test goes on.
        ASSERT_TRUE(engine.call_operation(*arrows, std::string("Goleft.") + op));
        engine.step();
    }
};

TEST_F(GoleftTest, StartsOnTheFirstPageWithOnlyTheLeftArrow) {
    EXPECT_FLOAT_EQ(camera->position().x, -0.47f);
    EXPECT_FLOAT_EQ(camera->position().y, 0);
    EXPECT_FLOAT_EQ(camera->position().z, -10);
    EXPECT_TRUE(left_arrow->active_self());
    EXPECT_FALSE(right_arrow->active_self());
}

TEST_F(GoleftTest, ArrowsFollowThePages) {
    call("left");
    // Pages lie 9.06 apart: -0.47 - 9.06 = -9.53, and one more step gives -18.59. The moves are
    // sums of floats, hence the tolerance.
    EXPECT_NEAR(camera->position().x, -9.53f, 1e-5);
    EXPECT_TRUE(left_arrow->active_self());
    EXPECT_TRUE(right_arrow->active_self());
    call("left");
    EXPECT_NEAR(camera->position().x, -18.59f, 1e-5);
    EXPECT_FALSE(left_arrow->active_self());
    EXPECT_TRUE(right_arrow->active_self());
    call("right");
    EXPECT_NEAR(camera->position().x, -9.53f, 1e-5);
    EXPECT_TRUE(left_arrow->active_self());
    EXPECT_TRUE(right_arrow->active_self());
    call("right");
    EXPECT_TRUE(left_arrow->active_self());
    EXPECT_FALSE(right_arrow->active_self());
}

TEST_F(GoleftTest, ManyRoundTripsStillMatchThePages) {
    // These 200 relative moves can pile up rounding errors. The arrows must still recognise the
    // page, which an exact comparison of the camera's x might not manage.
    for (int i = 0; i < 50; ++i) {
        call("left");
        call("left");
        call("right");
        call("right");
    }
    EXPECT_TRUE(left_arrow->active_self());
    EXPECT_FALSE(right_arrow->active_self());
    call("left");
    call("left");
    EXPECT_FALSE(left_arrow->active_self());
}

TEST_F(GoleftTest, BetweenPagesTheArrowsKeepTheirState) {
    // x = -5 lies between the first page at -0.47 and the second at -9.53. With both arrows off, a
    // state that none of the pages produces, a change by the next step would show.
    camera->set_position({-5, 0, -10});
    left_arrow->set_active(false);
    right_arrow->set_active(false);
    engine.step();
    EXPECT_FALSE(left_arrow->active_self());
    EXPECT_FALSE(right_arrow->active_self());
    // The arrows do not check where the camera is.
    call("right");
    // The move is relative and has no limit: -5 + 9.06 = 4.06, which is beyond the first page.
    EXPECT_NEAR(camera->position().x, 4.06f, 1e-5);
}

}  // namespace
