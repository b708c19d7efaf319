// The title menu as built: the reveal's wiring, menu items that real taps reach, and the endless
// scenery staying edge to edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/widgets.h"
#include "menus/press_in_main_menu.h"

namespace {

struct TitleScene : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    void SetUp() override {
        content::register_scenes(engine);
        ASSERT_TRUE(engine.load_scene_now(0));
        engine.step();
    }
    host::Scene& scene() { return engine.scene(); }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) engine.step();
    }
    std::vector<float> strip_xs() {
        std::vector<float> xs;
        for (host::GameObject* o : scene().all_with_tag("Bg")) xs.push_back(o->position().x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    float view_width() {
        return scene().camera.half_height * 2 * host::Engine::kCanvasWidth / host::Engine::kCanvasHeight;
    }
};

TEST_F(TitleScene, TheScenerySpansTheViewEdgeToEdgeThroughManyReplacements) {
    const float v = view_width();
    const float px = v / host::Engine::kCanvasWidth;  // one reference pixel in world units
    ASSERT_FALSE(scene().all_with_tag("Bg").empty());
    const float w = scene().all_with_tag("Bg").front()->require<host::Area>().size.x;  // one strip's step
    // Every frame, long enough for four strips to leave and be replaced.
    for (int frame = 0; frame < 300 * 60; ++frame) {
        engine.step();
        std::vector<float> xs = strip_xs();
        ASSERT_EQ(xs.size(), 2u) << "at frame " << frame;
        EXPECT_NEAR(xs[1] - xs[0], w, px) << "at frame " << frame << ": a seam or an overlap";
        // The view [-v/2, v/2] is covered by [xs0 - w/2, xs1 + w/2].
        ASSERT_LE(xs[0] - w / 2, -v / 2 + px) << "at frame " << frame;
        ASSERT_GE(xs[1] + w / 2, v / 2 - px) << "at frame " << frame;
    }
    EXPECT_LT(strip_xs()[0], 0) << "the strips did not move";
}

TEST_F(TitleScene, AfterTheRevealRealTapsOnTheItemsReachThem) {
    auto& reveal = scene().find("แตะ script")->require<game::PressInMainMenu>();
    engine.set_primary_touch_held(true);
    engine.step();
    engine.set_primary_touch_held(false);
    engine.step();
    EXPECT_FALSE(reveal.go1->active());
    for (const char* name : {"NewGame", "Continue", "Exit"}) {
        host::GameObject* item = scene().find(name);
        ASSERT_NE(item, nullptr) << name;
        const host::Vec2 at = engine.world_to_canvas(item->position());
        EXPECT_EQ(engine.widget_at(at), nullptr) << "a widget covers " << name;
        // Edges too: the whole picture is the item.
        const auto& size = item->require<host::Sprite>().size;
        const float k = host::Engine::kCanvasHeight / (scene().camera.half_height * 2);
        for (float dx : {-0.45f, 0.45f})
            EXPECT_EQ(engine.widget_at({at.x + dx * size.x * k, at.y}), nullptr) << name;
    }
    // A tap on Exit's picture is a touch on Exit: the program quits. (A shown item's area joins the
    // world in the physics step after its activation: one frame more.)
    engine.step();
    engine.queue_tap(engine.world_to_canvas(scene().find("Exit")->position()));
    engine.step();
    EXPECT_TRUE(engine.quit_requested());
}

TEST_F(TitleScene, OpeningTheOptionsDimsTheBackdropAndTheHills) {
    engine.set_primary_touch_held(true);
    engine.step();
    engine.set_primary_touch_held(false);
    engine.step();
    engine.queue_press(*scene().find("OptionsButton"));
    engine.step();
    const host::Color dim{255, 255, 255, 70};
    EXPECT_EQ(scene().find("TitleBackdrop")->require<host::Sprite>().color, dim);
    ASSERT_EQ(scene().all_with_tag("Bg").size(), 2u);
    for (host::GameObject* strip : scene().all_with_tag("Bg"))
        EXPECT_EQ(strip->require<host::Sprite>().color, dim);

    engine.queue_press(*scene().find("OptionsBackButton"));
    engine.step();
    for (host::GameObject* strip : scene().all_with_tag("Bg"))
        EXPECT_EQ(strip->require<host::Sprite>().color, (host::Color{255, 255, 255, 255}));
}

}  // namespace

namespace {

// The prompt's band hides at the first touch; a second tap on the same spot must not choose an item.
TEST_F(TitleScene, TheTouchPromptsBandAndTheMenuItemsNeverOverlap) {
    const host::Engine::Rect band = engine.widget_rect(*scene().find("TouchPrompt"));
    const float k = host::Engine::kCanvasHeight / (scene().camera.half_height * 2);
    for (const char* name : {"NewGame", "Continue", "Exit"}) {
        host::GameObject* item = scene().find_any(name);
        ASSERT_NE(item, nullptr) << name;
        const host::Vec2 at = engine.world_to_canvas(item->position());
        const auto& size = item->require<host::Area>().size;
        const float top = at.y - size.y * k / 2, bottom = at.y + size.y * k / 2;
        const float left = at.x - size.x * k / 2, right = at.x + size.x * k / 2;
        const bool apart =
            bottom < band.y || top > band.y + band.h || right < band.x || left > band.x + band.w;
        EXPECT_TRUE(apart) << name << " spans y " << top << ".." << bottom << ", the band " << band.y << ".."
                           << band.y + band.h;
        EXPECT_GE(band.y + band.h, 0);
        EXPECT_LE(band.y + band.h, host::Engine::kCanvasHeight) << "the band stays on the canvas";
    }
}

}  // namespace
