// The story's panel and its continue button (the opening story, and the closing one, which is laid
// out the same way) on screens from 16:9 to a phone's 844x390: the button stays over the panel,
// never hanging over its right edge.
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/scenes.h"
#include "host/engine.h"

namespace {

struct StoryPanel : ::testing::TestWithParam<const char*> {
    host::MemoryStorage storage;
    host::Engine engine{storage};
};

TEST_P(StoryPanel, TheContinueButtonLiesInsideThePanelOnEveryWidth) {
    content::register_scenes(engine);
    for (const float width : {1920.f, 2220.f, 2337.f, 2520.f}) {
        engine.set_canvas_size({width, 1080});
        engine.set_view_size({width, 1080});
        ASSERT_TRUE(engine.load_scene_now(GetParam()));
        engine.step();
        const host::GameObject* panel = engine.scene().find_any("StoryPanel");
        const host::GameObject* next = engine.scene().find_any("ContinueButton");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(next, nullptr);
        const host::Engine::Rect p = engine.widget_rect(*panel), b = engine.widget_rect(*next);
        EXPECT_GE(b.x, p.x) << GetParam() << " at " << width;
        EXPECT_LE(b.x + b.w, p.x + p.w) << GetParam() << " at " << width << ": the panel ends at "
                                        << p.x + p.w << ", the button at " << b.x + b.w;
    }
}

INSTANTIATE_TEST_SUITE_P(, StoryPanel, ::testing::Values("Story", "Ending"));

}  // namespace
