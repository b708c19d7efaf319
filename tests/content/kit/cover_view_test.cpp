// Full-view pictures on screens of every shape from 4:3 to 21:9: the story's picture on show and
// the title's backdrop cover the camera's view, and the story's waiting pictures stay out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/widgets.h"

namespace {

struct View {
    float left, right, bottom, top;
};

struct CoverViewTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    void SetUp() override { content::register_scenes(engine); }

    // A screen of this shape, as the platform reports it: a wider one widens the canvas, a taller
    // one shows the world above and below a 16:9 canvas.
    void screen(host::Vec2 size) {
        const float scale =
            std::min(size.x / host::Engine::kCanvasWidth, size.y / host::Engine::kCanvasHeight);
        engine.set_canvas_size({size.x / scale, host::Engine::kCanvasHeight});
        engine.set_view_size({size.x / scale, size.y / scale});
    }
    // Loads a scene on a screen of this shape and runs its first frame. Returns the shape as
    // "WxH" for the failure messages, or "" when the scene does not load.
    template <typename Scene>
    std::string show(host::Vec2 size, Scene scene) {
        this->screen(size);
        if (!engine.load_scene_now(scene)) return {};
        engine.step();
        return std::to_string(size.x) + "x" + std::to_string(size.y);
    }
    // The world rectangle the screen shows.
    View view() {
        const host::Vec2 c = engine.canvas_size(), v = engine.view_size();
        const float above = (v.y - c.y) / 2;
        const host::Vec3 a = engine.canvas_to_world({0, -above}),
                         b = engine.canvas_to_world({c.x, c.y + above});
        return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
    }
    // The world rectangle of an object's picture.
    View picture(const std::string& name) {
        host::GameObject* o = engine.scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        return picture(*o);
    }
    static View picture(const host::GameObject& o) {
        const host::Vec3 p = o.position(), s = o.require<host::Sprite>().size;
        return {p.x - s.x / 2, p.x + s.x / 2, p.y - s.y / 2, p.y + s.y / 2};
    }
};

// Expects `shown` to cover the view `v` on all four sides; `at` names the case.
void expect_covers(const View& shown, const View& v, const std::string& at) {
    EXPECT_LE(shown.left, v.left + 1e-3f) << at;
    EXPECT_GE(shown.right, v.right - 1e-3f) << at;
    EXPECT_LE(shown.bottom, v.bottom + 1e-3f) << at;
    EXPECT_GE(shown.top, v.top - 1e-3f) << at;
}

const host::Vec2 kScreens[] = {
    {1920, 1080},  // 16:9
    {1920, 1440},  // 4:3
    {2340, 1080},  // 19.5:9
    {2400, 1080},  // 20:9
    {2520, 1080},  // 21:9
};

TEST_F(CoverViewTest, TheStoryPictureCoversTheViewAndTheWaitingOnesStayOutOfIt) {
    for (host::Vec2 screen : kScreens) {
        const std::string at = show(screen, "Story");
        ASSERT_FALSE(at.empty());
        const View v = view(), shown = picture("StoryPicture1");
        expect_covers(shown, v, at);
        for (const char* waiting : {"StoryPicture2", "StoryPicture3", "StoryPicture4"})
            EXPECT_GE(picture(waiting).left, v.right - 1e-3f) << waiting << " shows at " << at;
    }
    this->screen({1920, 1080});
}

TEST_F(CoverViewTest, TheTitleBackdropCoversTheView) {
    for (host::Vec2 screen : kScreens) {
        const std::string at = show(screen, 0);
        ASSERT_FALSE(at.empty());
        const View v = view(), back = picture("TitleBackdrop");
        expect_covers(back, v, at);
        // Proportions kept: the picture is as wide against its height as at 16:9.
        EXPECT_NEAR((back.right - back.left) / (back.top - back.bottom), 16.0f / 9.0f, 1e-3f) << at;
    }
    this->screen({1920, 1080});
}

// The title's drifting hills: on every screen shape, through several replacements, the two strips
// together span the view from edge to edge below their top and reach its bottom.
TEST_F(CoverViewTest, TheTitleHillsCoverTheViewBelowTheirTopWhileTheyDrift) {
    for (host::Vec2 screen : kScreens) {
        this->screen(screen);
        ASSERT_TRUE(engine.load_scene_now(0));
        const std::string at = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        int replaced = 0;
        float last_left = 0;
        for (int frame = 0; frame < 300 * 60; ++frame) {
            engine.step();
            const View v = view();
            std::vector<View> strips;
            for (host::GameObject* o : engine.scene().all_with_tag("Bg")) strips.push_back(picture(*o));
            ASSERT_EQ(strips.size(), 2u) << at << " frame " << frame;
            std::sort(strips.begin(), strips.end(),
                      [](const View& a, const View& b) { return a.left < b.left; });
            if (strips[0].left > last_left + 1) ++replaced;
            last_left = strips[0].left;
            ASSERT_LE(strips[0].left, v.left + 1e-3f) << at << " frame " << frame << ": a gap at the left";
            ASSERT_GE(strips[1].right, v.right - 1e-3f) << at << " frame " << frame << ": a gap at the right";
            ASSERT_GE(strips[0].right, strips[1].left) << at << " frame " << frame << ": a seam between them";
            ASSERT_LE(strips[0].bottom, v.bottom + 1e-3f) << at << " frame " << frame << ": a gap below";
        }
        EXPECT_GE(replaced, 3) << at;
    }
    this->screen({1920, 1080});
}

// The loading scene's hills: edge to edge on every screen shape, no seam between them, their ground
// reaching the view's bottom.
TEST_F(CoverViewTest, TheLoadingHillsCoverTheViewBelowTheirTop) {
    for (host::Vec2 screen : kScreens) {
        const std::string at = show(screen, 5);
        ASSERT_FALSE(at.empty());
        const View v = view();
        const View a = picture("Hills1"), b = picture("Hills2"), c = picture("Hills3");
        EXPECT_LE(a.left, v.left + 1e-3f) << at;
        EXPECT_GE(c.right, v.right - 1e-3f) << at;
        EXPECT_GT(a.right, b.left) << at << ": a seam";
        EXPECT_GT(b.right, c.left) << at << ": a seam";
        for (const View& hills : {a, b, c})
            EXPECT_LE(hills.bottom, v.bottom + 1e-3f) << at << ": a gap below";
    }
    this->screen({1920, 1080});
}

// The stage map on each of its three pages: the page in front covers the view, and no other page's
// window, whose edges fall inside the view on a wide or tall screen, is drawn over it.
TEST_F(CoverViewTest, OnEveryPageOfTheStageMapThePageInFrontCoversTheView) {
    for (host::Vec2 screen : kScreens) {
        const std::string at = show(screen, 4);
        ASSERT_FALSE(at.empty());
        for (int page = 1; page <= 3; ++page) {
            if (page > 1) {
                engine.queue_press(*engine.scene().find("LeftArrow"));
                engine.step();
                engine.step();
            }
            const View v = view();
            std::vector<host::GameObject*> pages;
            for (const char* name : {"MapPage1", "MapPage2", "MapPage3"}) {
                pages.push_back(engine.scene().find(name));
                ASSERT_NE(pages.back(), nullptr) << name;
            }
            auto order = [](const host::GameObject* o) { return o->require<host::Sprite>().order; };
            std::sort(pages.begin(), pages.end(), [&](auto* a, auto* b) { return order(a) > order(b); });
            host::GameObject* front = pages[0];
            ASSERT_GT(order(front), order(pages[1])) << at << " page " << page << ": two pages in front";
            const View p = picture(*front);
            const std::string where =
                at + " page " + std::to_string(page) + " (" + front->name() + " in front)";
            expect_covers(p, v, where);
        }
    }
    this->screen({1920, 1080});
}

// The battle's card bar: its band reaches the bottom of a taller screen, where the world shows
// below the canvas, and spans a wider one.
TEST_F(CoverViewTest, TheBattleBarsBandReachesTheScreensBottomAndSides) {
    storage.set_int("NumberOfStage", 1);
    storage.set_int("No1", 4);
    for (host::Vec2 screen : kScreens) {
        const std::string at = show(screen, 3);
        ASSERT_FALSE(at.empty());
        host::GameObject* band = engine.scene().find("CardBarBack");
        ASSERT_NE(band, nullptr);
        const host::Engine::Rect r = engine.widget_rect(*band);
        const host::Vec2 c = engine.canvas_size(), v = engine.view_size();
        EXPECT_GE(r.y + r.h, c.y + (v.y - c.y) / 2 - 1e-3f) << at;
        EXPECT_LE(r.x, 0) << at;
        EXPECT_GE(r.x + r.w, c.x) << at;
    }
    this->screen({1920, 1080});
}

}  // namespace
