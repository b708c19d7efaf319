// loading_scene.cpp: the loading scene (5). The Loading object forwards to the destination its
// flags name after 4 seconds of game time; the bar fills over the same 4 seconds.
#include <string>

#include "content/kit/cover_view.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/loading_bar.h"
#include "content/scenes/scenes.h"
#include "host/widgets.h"
#include "state/loading.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;

constexpr float kStripAspect = 4;     // bg_strip is a 4:1 strip that tiles horizontally, ground below
constexpr float kStripWidth = 1.75f;  // a strip's width, in view heights
constexpr float kStripTopPx = 800;    // the strips' top edge on the canvas
constexpr float kWaitSeconds = 4;     // the loading scene's wait
}  // namespace

void build_loading(Scene& scene) {
    scene.camera.background = {24, 30, 52, 255};
    // Hills along the bottom of the view, three strips wide so that the widest view is covered edge
    // to edge, and their ground reaching below the bottom of the tallest; neighbours overlap by a
    // hair so that no seam shows between them.
    const float view_h = scene.camera.half_height * 2;
    const float strip_w = view_h * kStripWidth, strip_h = strip_w / kStripAspect;
    const float y = kit::world_at(scene, 0, kStripTopPx).y - strip_h / 2;
    for (int i = -1; i <= 1; ++i)
        kit::sprite(scene, "Hills" + std::to_string(i + 2), "bg_strip", {i * strip_w, y, 0},
                    {strip_w + kSeamOverlap, strip_h, 0}, -50);
    kit::sprite(scene, "Traveller", "monkey", kit::world_at(scene, 960, 390), {2.2f, 2.2f, 0}, 0);

    kit::text_box(scene, "LoadingTitle", kit::ui(scene, "loading.title"), kit::kCentre, {0, -20, 0},
                  {1200, 90, 0}, 64, kit::kGold)
        .bold = true;

    GameObject& frame = kit::picture(scene, "loading_bar_frame", "loading_bar_frame", kit::kCentre,
                                     {0, 90, 0}, {800, 64, 0}, false);
    GameObject& fill = kit::picture(scene, "loading_bar_fill", "loading_bar_fill", kit::kCentre, {0, 0, 0},
                                    {774, 38, 0}, false, &frame);
    host::Text& percent =
        kit::text_box(scene, "LoadingPercent", "0%", kit::kCentre, {0, 160, 0}, {300, 60, 0}, 40, kit::kInk);
    // Empty until the bar's first step: the scene is drawn once before any step has run.
    auto& fill_image = fill.require<host::Image>();
    fill_image.fill_method = static_cast<int32_t>(host::FillMethod::horizontal);
    fill_image.fill = 0;
    auto& bar = fill.add<LoadingBar>();
    bar.seconds = kWaitSeconds;
    bar.percent = percent.object();

    // The tip lies over the light hills: a dark plate under it keeps it readable.
    GameObject& tip_plate = kit::widget(scene, "LoadingTipPlate", kit::kBottom, {0, -86, 0}, {1680, 132, 0});
    auto& plate = tip_plate.add<host::Image>();
    plate.color = {12, 14, 28, 215};
    plate.raycast_target = false;
    kit::text_box(scene, "LoadingTip", kit::ui(scene, "loading.tip"), kit::kCentre, {}, {1600, 116, 0},
                  kit::kReadPx, kit::kInk, 1, &tip_plate);

    scene.create("Loading").add<game::Loading>();
}

}  // namespace content
