// Tests of the fingertip's size: on every screen shape from 4:3 to 21:9, at every density, a tiny
// control and a tiny world object take presses 44 points (CSS pixels) across and high, as the
// screen shows them, and not a point more.
#include "platform/sdl/pointer_input.h"

#include <gtest/gtest.h>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/widgets.h"
#include "platform/sdl/renderer.h"

namespace {

using host::Engine;
using host::GameObject;
using platform_sdl::CanvasView;

class FingertipSign final : public host::Behaviour {
public:
    void touched() override {}
};
HOST_FIELDS(FingertipSign);
HOST_REGISTER(FingertipSign);

TEST(Fingertip, ATinyControlTakesPresses44PointsAcrossOnEveryScreenShape) {
    struct Case {
        const char* screen;
        int points_w, points_h;
        float drawn_per_point;  // the drawing's pixels per window point
    };
    const Case cases[] = {
        {"4:3 tablet", 1024, 768, 2},
        {"4:3 desktop window", 800, 600, 1},
        {"16:10 laptop", 1280, 800, 1},
        {"16:9", 1920, 1080, 1},
        {"16:9 window drawn at fewer pixels", 1280, 720, 0.75f},
        {"phone 844x390 at 3x, drawn at 2x", 844, 390, 2},
        {"phone 740x360 inside its insets", 652, 339, 2},
        {"21:9 desktop", 2520, 1080, 1},
        {"21:9 phone", 960, 411, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        host::MemoryStorage storage;
        Engine engine{storage};
        host::Scene& scene = engine.replace_scene();
        scene.camera.half_height = 5;
        // The view as the renderer fits it to the drawing (Renderer::fit_view).
        const CanvasView view = CanvasView::fit(static_cast<int>(c.points_w * c.drawn_per_point),
                                                static_cast<int>(c.points_h * c.drawn_per_point));
        engine.set_canvas_size({view.canvas_width, view.canvas_height});
        engine.set_view_size({view.width / view.scale, view.height / view.scale});
        engine.set_min_touch_size(
            platform_sdl::points_to_reference(platform_sdl::kFingertipPoints, view, c.points_w));

        // A 10x10 button at the canvas's centre, and a world sign a tenth of a unit square
        // beside it.
        GameObject& button = scene.create("Button");
        button.add<host::Widget>().size = {10, 10, 0};
        button.add<host::Button>();
        GameObject& sign = scene.create("Sign");
        sign.transform().position = {4, 0, 0};
        sign.add<host::Area>().size = {0.1f, 0.1f, 0};
        sign.add<FingertipSign>();
        engine.step();

        const float per_point = c.drawn_per_point;
        for (GameObject* o : {&button, &sign}) {
            SCOPED_TRACE(o->name());
            const Engine::Rect r = engine.touch_rect(*o);
            const host::Vec2 a = view.to_screen({r.x, r.y}), b = view.to_screen({r.x + r.w, r.y + r.h});
            EXPECT_NEAR((b.x - a.x) / per_point, 44, 0.01);
            EXPECT_NEAR((b.y - a.y) / per_point, 44, 0.01);
            // A press 21 points above the centre (in window points, through the view) reaches
            // it; one 23 points above does not.
            const host::Vec2 centre = view.to_screen({r.x + r.w / 2, r.y + r.h / 2});
            auto at = [&](float points_up) {
                return engine.target_at(view.to_canvas({centre.x, centre.y - points_up * per_point})).object;
            };
            EXPECT_EQ(at(21), o);
            EXPECT_EQ(at(23), nullptr);
        }
    }
}

}  // namespace
