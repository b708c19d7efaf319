// Tests of a widget pinned to a world point: it sits where the point is on the canvas and keeps
// there when the camera moves, so taps find it there.
#include "content/presentation/pin_to_world.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/widgets.h"

namespace {

struct PinToWorldTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* pinned = nullptr;

    void SetUp() override {
        host::Scene& s = engine.replace_scene("Map", 4);
        s.camera.half_height = 2.5f;  // 216 reference pixels a world unit
        s.camera_object()->set_position({0, 0, -10});
        pinned = &s.create("StageButton1");
        auto& w = pinned->add<host::Widget>();
        w.anchor = {0, 0, 0};
        w.size = {100, 100, 0};
        pinned->add<host::Image>();
        pinned->add<content::PinToWorld>().world = {2, -1, 0};
        engine.step();
    }
    host::Vec2 centre() {
        host::Engine::Rect r = engine.widget_rect(*pinned);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST_F(PinToWorldTest, SitsOverItsWorldPoint) {
    EXPECT_NEAR(centre().x, 960 + 2 * 216, 1e-3);
    EXPECT_NEAR(centre().y, 540 + 1 * 216, 1e-3);
}

TEST_F(PinToWorldTest, FollowsTheCameraAndTakesTapsWhereItIsShown) {
    // The camera steps one page left, as the map's arrow moves it during input.
    engine.scene().camera_object()->translate_self({-9, 0, 0});
    engine.step();
    EXPECT_NEAR(centre().x, 960 + 11 * 216, 1e-3);
    EXPECT_EQ(engine.widget_at({960 + 2 * 216, 540 + 216}), nullptr);
    engine.scene().camera_object()->translate_self({9, 0, 0});
    engine.step();
    EXPECT_EQ(engine.widget_at({960 + 2 * 216, 540 + 216}), pinned);
}

}  // namespace
