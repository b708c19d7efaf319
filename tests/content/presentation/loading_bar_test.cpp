// Tests of the loading scene's bar: it fills with the game time since the scene began, stands
// still while the time scale is 0, stops at full, and shows its percentage.
#include "content/presentation/loading_bar.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/widgets.h"

namespace {

struct LoadingBarTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Image* image = nullptr;
    host::Text* percent = nullptr;

    void SetUp() override {
        // Time has passed before the scene began: the bar counts from its own start.
        for (int i = 0; i < 90; ++i) engine.step();
        host::Scene& s = engine.replace_scene("Loading", 5);
        host::GameObject& fill = s.create("loading_bar_fill");
        fill.add<host::Widget>();
        image = &fill.add<host::Image>();
        host::GameObject& label = s.create("LoadingPercent");
        label.add<host::Widget>();
        percent = &label.add<host::Text>();
        auto& bar = fill.add<content::LoadingBar>();
        bar.seconds = 4;
        bar.percent = label;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
};

TEST_F(LoadingBarTest, FillsFromTheLeftOverTheWait) {
    frames(1);
    EXPECT_EQ(image->fill_method, static_cast<int32_t>(host::FillMethod::horizontal));
    EXPECT_FLOAT_EQ(image->fill, 0);
    EXPECT_EQ(percent->text, "0%");
    frames(120);  // 2 s after the first frame
    EXPECT_NEAR(image->fill, 0.5f, 1e-5);
    EXPECT_EQ(percent->text, "50%");
    frames(120);
    EXPECT_NEAR(image->fill, 1.0f, 1e-5);
    frames(300);
    EXPECT_FLOAT_EQ(image->fill, 1);
    EXPECT_EQ(percent->text, "100%");
}

TEST_F(LoadingBarTest, StandsStillWhileTheTimeScaleIsZero) {
    frames(61);
    const float before = image->fill;
    engine.set_time_scale(0);
    frames(200);
    EXPECT_FLOAT_EQ(image->fill, before);
    engine.set_time_scale(1);
    frames(60);
    EXPECT_NEAR(image->fill, before + 0.25f, 1e-5);
}

}  // namespace
