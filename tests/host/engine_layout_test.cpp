// Tests of what a press reaches: world objects that answer touches take them in a fingertip's
// margin as widgets do, a margin never takes a press from a thing the point lies on, and what is
// drawn over a point keeps it; the list of what a player can press now.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/widgets.h"

namespace {

using namespace host;

std::vector<std::string>* g_touches = nullptr;

// A world object's behaviour that answers touches.
class TouchAnswer final : public Behaviour {
public:
    void touched() override {
        if (g_touches) g_touches->push_back(object().name());
    }
};
HOST_FIELDS(TouchAnswer);
HOST_REGISTER(TouchAnswer);

// One that answers none (a unit, a wall): its area stops touches but gets no margin.
class TouchDeaf final : public Behaviour {
public:
    void update() override {}
};
HOST_FIELDS(TouchDeaf);
HOST_REGISTER(TouchDeaf);

TEST(TouchClasses, TheRegistryKnowsWhichClassesAnswerTouches) {
    EXPECT_TRUE(type_info_of<TouchAnswer>()->has_touched);
    EXPECT_FALSE(type_info_of<TouchDeaf>()->has_touched);
}

struct EngineLayout : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    std::vector<std::string> touches;
    Scene* scene = nullptr;
    // The camera shows 10 world units across the canvas's 1080 pixels: 108 pixels a unit.
    static constexpr float kPxPerUnit = 108;

    void SetUp() override {
        g_touches = &touches;
        scene = &engine.replace_scene();
        scene->camera.half_height = 5;
    }
    void TearDown() override { g_touches = nullptr; }

    // A world object with a touchable area, centred at a canvas point and sized in canvas pixels.
    GameObject& world(const char* name, Vec2 centre, Vec2 size_px, bool answers) {
        GameObject& o = scene->create(name);
        o.transform().position = {(centre.x - 960) / kPxPerUnit, (540 - centre.y) / kPxPerUnit, 0};
        o.add<Area>().size = {size_px.x / kPxPerUnit, size_px.y / kPxPerUnit, 0};
        if (answers)
            o.add<TouchAnswer>();
        else
            o.add<TouchDeaf>();
        return o;
    }
    // A widget placed by its top-left corner on the canvas.
    GameObject& widget(const char* name, Vec2 at, Vec2 size, bool button) {
        GameObject& o = scene->create(name);
        auto& w = o.add<Widget>();
        w.anchor = {0, 0, 0};
        w.pivot = {0, 0, 0};
        w.size = {size.x, size.y, 0};
        o.transform().position = {at.x, at.y, 0};
        if (button)
            o.add<Button>();
        else
            o.add<Image>().raycast_target = true;
        return o;
    }
    std::string reached(Vec2 p) {
        const Engine::Target t = engine.target_at(p);
        if (!t.object) return "nothing";
        return std::string(t.press ? "press " : "touch ") + t.object->name();
    }
};

TEST_F(EngineLayout, SmallWorldObjectsTakeTouchesInAFingertipMargin) {
    // Two signs 108x22 pixels, one above the other with 22 pixels between them.
    world("Sign", {960, 324}, {108, 22}, true);
    world("Neighbour", {960, 367}, {108, 22}, true);
    // A wall that answers nothing, with a slot drawn over it and a pebble under it.
    world("Pebble", {1500, 594}, {22, 22}, true);
    world("Wall", {1500, 540}, {216, 216}, false);
    world("Slot", {1500, 486}, {22, 22}, true);
    // A button, a flag just below it (in the button's margin) and a wall just above it.
    world("Flag", {350, 161}, {300, 22}, true);
    world("Ledge", {350, 80}, {300, 36}, false);
    widget("Button", {200, 100}, {300, 40}, true);
    // A veil over the right part of the canvas, with a sign under it.
    world("Hidden", {1800, 900}, {22, 22}, true);
    widget("Veil", {1700, 800}, {220, 280}, false);
    engine.step();  // activation, and the areas placed

    const struct {
        Vec2 at;
        float min;
        const char* expected;
    } cases[] = {
        {{960, 324}, 0, "touch Sign"},        // on it
        {{960, 300}, 0, "nothing"},           // above it, no margin
        {{960, 300}, 88, "touch Sign"},       // 24 px above its centre, inside a margin of 88
        {{960, 282}, 88, "touch Sign"},       // 42 px above: still inside
        {{960, 278}, 88, "nothing"},          // 46 px above: outside
        {{1030, 324}, 88, "nothing"},         // beside it: 108 wide needs no margin sideways
        {{960, 345}, 88, "touch Neighbour"},  // the gap: both reach it, the later takes it
        {{960, 332}, 88, "touch Sign"},       // on Sign, inside Neighbour's margin: Sign keeps it
        {{960, 360}, 88, "touch Neighbour"},  // on Neighbour, inside Sign's margin
        {{1500, 510}, 88, "touch Slot"},      // on the wall, in the margin of a slot drawn over it
        {{1500, 570}, 88, "touch Wall"},      // on the wall, in the margin of a pebble under it
        {{1500, 594}, 88, "touch Wall"},      // on the pebble, which the wall covers
        {{250, 120}, 88, "press Button"},     // on the button, over nothing
        {{250, 154}, 88, "touch Flag"},       // on the flag, inside the button's margin
        {{250, 144}, 88, "press Button"},     // between them: the button's margin is drawn over
        {{250, 95}, 88, "press Button"},      // on the ledge, which answers nothing: the margin
        {{250, 70}, 88, "touch Ledge"},       // on the ledge, outside every margin
        {{1800, 900}, 88, "press Veil"},      // a veil covers the world under it
        {{1690, 900}, 88, "nothing"},         // beside the veil, not near Hidden
    };
    for (const auto& c : cases) {
        engine.set_min_touch_size(c.min);
        EXPECT_EQ(reached(c.at), c.expected) << c.at.x << "," << c.at.y << " min " << c.min;
    }

    // A tap is delivered to what it reaches.
    engine.set_min_touch_size(88);
    engine.queue_tap({960, 290});
    engine.queue_tap({1500, 570});  // the wall: no touch handler
    engine.step();
    EXPECT_EQ(touches, std::vector<std::string>{"Sign"});
}

TEST_F(EngineLayout, AWorldObjectsTouchRectangleIsItsAreaOnTheCanvasGrownToAFingertip) {
    GameObject& sign = world("Sign", {960, 324}, {108, 22}, true);
    sign.transform().scale = {2, 1, 1};  // the area scales with its object
    engine.step();
    engine.set_min_touch_size(88);
    const Engine::Rect r = engine.touch_rect(sign);
    EXPECT_NEAR(r.x, 960 - 108, 0.01);
    EXPECT_NEAR(r.w, 216, 0.01);
    EXPECT_NEAR(r.y, 324 - 44, 0.01);
    EXPECT_NEAR(r.h, 88, 0.01);
    // The physics agrees: a touch just inside the rectangle's corner reaches it.
    EXPECT_EQ(reached({r.x + 1, r.y + 1}), "touch Sign");
    EXPECT_EQ(reached({r.x + 1, r.y - 1}), "nothing");
}

// A finger at the screen's edge presses nothing beyond it: there the margin lies inside the screen,
// as deep as a fingertip, unless the screen shows more (the world above a 16:9 canvas on 4:3).
TEST_F(EngineLayout, AMarginAtTheScreensEdgeLiesInsideIt) {
    GameObject& back = widget("Back", {100, 0}, {200, 40}, true);  // along the top edge
    GameObject& sign = world("Sign", {11, 540}, {22, 22}, true);   // against the left edge
    engine.step();
    engine.set_min_touch_size(88);
    const struct {
        Vec2 view;
        Vec2 at;
        const char* expected;
    } cases[] = {
        {{1920, 1080}, {150, 86}, "press Back"},  // 46 below its 20-pixel centre: inside, at the edge
        {{1920, 1080}, {150, 90}, "nothing"},
        {{1920, 1080}, {86, 540}, "touch Sign"},
        {{1920, 1080}, {90, 540}, "nothing"},
        {{1920, 1440}, {150, 62}, "press Back"},  // the screen goes on above: the margin is centred
        {{1920, 1440}, {150, 66}, "nothing"},
        {{1920, 1440}, {150, -22}, "press Back"},
    };
    for (const auto& c : cases) {
        engine.set_view_size(c.view);
        EXPECT_EQ(reached(c.at), c.expected) << c.at.x << "," << c.at.y << " view " << c.view.y;
    }
    engine.set_view_size({1920, 1080});
    EXPECT_NEAR(engine.touch_rect(back).y, 0, 0.01);
    EXPECT_NEAR(engine.touch_rect(sign).x, 0, 0.01);
}

TEST_F(EngineLayout, ThePressablesAreWhatAnswersAPressOnTheShownScreen) {
    world("Sign", {960, 324}, {108, 22}, true);
    world("Wall", {1500, 540}, {216, 216}, false);         // answers nothing
    world("FarSign", {960 + 2400, 324}, {108, 22}, true);  // on another page of the world
    world("HighSign", {960, -150}, {108, 22}, true);       // above the canvas
    widget("Button", {200, 100}, {300, 40}, true);
    widget("Picture", {600, 100}, {300, 40}, false);  // stops presses, answers none
    GameObject& hidden = world("HiddenSign", {960, 700}, {108, 22}, true);
    hidden.set_active(false);
    engine.step();
    engine.set_min_touch_size(88);
    auto names = [&] {
        std::vector<std::string> out;
        for (const Engine::Pressable& p : engine.pressables()) out.push_back(p.object->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Sign", "Button"}));
    // A screen taller than 16:9 shows the world above the canvas too.
    engine.set_view_size({1920, 1440});
    EXPECT_EQ(names(), (std::vector<std::string>{"Sign", "HighSign", "Button"}));
    const auto list = engine.pressables();
    EXPECT_NEAR(list.back().rect.h, 88, 0.01);  // the button's, grown
}

}  // namespace
