// The hub's side pages (the Guardians, the gifts, summoning) on a phone wider than 16:9: each
// page's row of cards stands in the middle of the screen, as wide a gap to its left as to its right.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/scenes.h"
#include "host/engine.h"

namespace {

struct SidePages : ::testing::TestWithParam<int> {
    host::MemoryStorage storage;
    host::Engine engine{storage};
};

TEST_P(SidePages, TheRowOfCardsIsCentredOnAWideScreen) {
    content::register_scenes(engine);
    // 844x390 seen at the canvas's height of 1080, and a screen at 16:9.
    for (const float width : {2337.f, 2220.f, 1920.f}) {
        engine.set_canvas_size({width, 1080});
        engine.set_view_size({width, 1080});
        ASSERT_TRUE(engine.load_scene_now(GetParam()));
        engine.step();
        float left = width, right = 0;
        int cards = 0;
        engine.scene().for_each_object([&](host::GameObject& o) {
            if (!o.active() || !o.name().ends_with("Veil")) return;
            const host::Engine::Rect r = engine.widget_rect(o);
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.w);
            ++cards;
        });
        ASSERT_GE(cards, 2) << "scene " << GetParam();
        EXPECT_NEAR(left, width - right, 1.0f)
            << "scene " << GetParam() << " at " << width << " wide: cards from " << left << " to " << right;
    }
}

INSTANTIATE_TEST_SUITE_P(, SidePages, ::testing::Values(6, 7, 8));

}  // namespace
