// Tests of the drifting strip: left along its own axes on game time.
#include "menus/cloud.h"

#include <gtest/gtest.h>

#include "host/engine.h"

namespace {

TEST(CloudTest, DriftsLeftOnGameTimeAlongItsOwnAxes) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& s = engine.replace_scene("Hub", 1);
    host::GameObject& strip = s.create("Strip");
    strip.add<game::Cloud>().speed = 3;
    host::GameObject& turned = s.create("Turned");
    turned.transform().rotation = {0, 180, 0};  // facing the other way, it drifts right in the world
    turned.add<game::Cloud>().speed = 3;
    for (int i = 0; i < 60; ++i) engine.step();
    EXPECT_NEAR(strip.position().x, -3.0f, 1e-3f);
    EXPECT_NEAR(strip.position().y, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.position().x, 3.0f, 1e-3f);
    engine.set_time_scale(0);
    for (int i = 0; i < 60; ++i) engine.step();
    EXPECT_NEAR(strip.position().x, -3.0f, 1e-3f);
    engine.set_time_scale(0.5f);
    for (int i = 0; i < 60; ++i) engine.step();
    EXPECT_NEAR(strip.position().x, -4.5f, 1e-3f);
    engine.set_time_scale(1);
}

}  // namespace
