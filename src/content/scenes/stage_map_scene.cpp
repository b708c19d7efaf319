// stage_map_scene.cpp: the stage map (scene 4). Three camera pages of map art run from the
// player's castle on the right to the Void castle on the left; six stage buttons stand on the
// road between them, two a page. The buttons are canvas widgets (a press opens a stage) pinned to
// points of the map, so they scroll with the camera like the art. The hub sign rides with the
// camera: touching it goes back to the hub. Under each button stand the stars its stage has kept
// and its name, and beside it, on the side away from the map's middle, what the stage sends (a
// preview read from that stage's own roster: stage_roster.h).
#include <string>

#include "content/controls/key_shortcut.h"
#include "content/kit/cover_view.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/expect_next.h"
#include "content/presentation/front_page.h"
#include "content/presentation/pin_to_world.h"
#include "content/presentation/stage_node_look.h"
#include "content/scenes/scenes.h"
#include "content/scenes/stage_preview_parts.h"
#include "content/units/unit_templates.h"
#include "host/physics.h"
#include "host/widgets.h"
#include "meta/go_to_team_selected.h"
#include "meta/goleft.h"
#include "meta/no_stage.h"
#include "state/scene_ids.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;
using host::Vec3;

// One page of the map is one arrow step (9.06 units) wide; the camera's view is one page.
constexpr float kPageWidth = 9.06f;
constexpr float kPageCentres[] = {-0.47f, -9.53f, -18.59f};
constexpr float kHalfHeight = kPageWidth * 1080.0f / 1920.0f / 2;
constexpr int32_t kPageOrder = -100;  // the page on show; the others one below

// The stage buttons' places on the map, stage 1 first: the road runs right to left. The map's
// pictures are drawn for these places and pages by tools/gen_stage_map.py (a test holds the two
// together).
constexpr Vec3 kStageAt[] = {{1.9f, -1.05f, 0},  {-2.2f, 0.55f, 0},   {-7.4f, -0.9f, 0},
                             {-11.6f, 0.65f, 0}, {-16.3f, -0.85f, 0}, {-20.6f, 0.35f, 0}};
constexpr Vec3 kStageButtonSize{170, 170, 0};
constexpr host::Color kOpenTint{255, 255, 255, 255};  // the newest open stage is tinted red instead
constexpr float kStarsBelow = 20;                     // from a button's bottom edge to its stars' centres
constexpr float kNameBelow = 70;                      // ... to its name's centre
constexpr float kPreviewGap = 14;                     // between a button (or its name) and its preview

// What stage `stage` sends, on a plate beside its button: above a button in the lower half of the
// map, below the name of one in the upper half, so that no plate reaches the heading or the edge.
void map_preview(Scene& scene, GameObject& button, int32_t stage, bool above, const LaneEffects& fx) {
    const PreviewLook look;
    const float h = look.picture + look.name_height + 2 * look.padding;
    const float y = above ? -(kPreviewGap + h / 2) : kNameBelow + 24 + kPreviewGap + h / 2;
    const std::string name = "StagePreview" + std::to_string(stage);
    GameObject& plate = kit::widget(scene, name, above ? kit::kTop : kit::kBottom, {0, y, 0},
                                    {2 * look.entry_width + 2 * look.padding, h, 0}, &button);
    GameObject& ground = kit::picture(scene, name + "Plate", "panel", kit::kCentre, {}, {}, false, &plate);
    ground.require<host::Widget>().stretch = true;
    ground.require<host::Image>().color = {255, 255, 255, 235};
    stage_preview(scene, name, plate, make_stage_roster(scene, fx, stage), look).show();
}
}  // namespace

void build_stage_map(Scene& scene) {
    scene.camera.half_height = kHalfHeight;
    GameObject& cam = *scene.camera_object();
    cam.set_position({kPageCentres[0], 0, -10});
    kit::menu_music(scene);
    // A stage's button opens the team page, which is made while the map shows.
    scene.create("ExpectNext").add<ExpectNext>().scene = game::scenes::kTeamSelected;

    // ---- world art: the pages and the two castles ----
    // Each page is its own window on one map picture, so the road runs on across the pages. A
    // window reaches beyond its page far enough to cover the view by itself on any screen from
    // 4:3 to 21:9 (the map goes on past its two ends), and the page the camera stands on is drawn
    // in front of its neighbours, so the edge of no other window shows over it.
    std::vector<host::Ref<GameObject>> pages;
    for (int i = 0; i < 3; ++i)
        pages.emplace_back(kit::sprite(scene, "MapPage" + std::to_string(i + 1),
                                       "bg_map_page" + std::to_string(i + 1), {kPageCentres[i], 0, 0},
                                       {kPageWidth * kWidestView, kHalfHeight * 2 * kTallestView, 0},
                                       kPageOrder));
    auto& front = scene.create("MapFrontPage").add<FrontPage>();
    front.pages = pages;
    front.cam = cam;
    front.order = kPageOrder;
    kit::sprite(scene, "PlayerCastle", "castle_player", {3.35f, -0.35f, 0}, {1.5f, 1.875f, 0}, -10);
    kit::sprite(scene, "VoidCastle", "castle_enemy", {-22.2f, 0.9f, 0}, {1.6f, 2.0f, 0}, -10);

    // ---- the stage buttons ----
    const LaneEffects fx = make_lane_effects(scene);  // for the units of the stages' rosters
    std::vector<host::Ref<GameObject>> buttons;
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& b = kit::picture(scene, "StageButton" + n, "stage_node_locked", kit::kTopLeft, {},
                                     kStageButtonSize, true);
        b.require<host::Image>().color = kOpenTint;
        b.add<PinToWorld>().world = kStageAt[i];
        auto& go = b.add<game::GoToTeamSelected>();
        go.NumberStage = i + 1;
        go.LocationStage = b;
        b.add<StageNodeLook>();
        stage_stars_row(scene, b, i + 1, kStarsBelow);
        GameObject& name = kit::widget(scene, "StageButton" + n + "Name", kit::kBottom, {0, kNameBelow, 0},
                                       {420, 56, 0}, &b);
        auto& t = name.add<host::Text>();
        t.text = n + ". " + kit::ui(scene, "map.stage" + n);
        t.size = kit::type_px(scene, kit::kSmallPx);
        t.bold = true;
        t.color = kit::kDarkInk;
        map_preview(scene, b, i + 1, kStageAt[i].y < 0, fx);
        buttons.emplace_back(b);
    }

    // ---- the heading and the arrows (fixed on the screen) ----
    GameObject& heading =
        kit::picture(scene, "MapTitle", "panel", kit::kTop, {0, 62, 0}, {560, 96, 0}, false);
    heading.require<host::Image>().color = {255, 255, 255, 235};
    kit::label(scene, "MapTitleText", heading, kit::ui(scene, "map.title"), kit::kReadPx, kit::kGold, true);

    GameObject& left =
        kit::picture(scene, "LeftArrow", "arrow_left", {0, 0.5f, 0}, {90, 0, 0}, {130, 130, 0}, true);
    GameObject& right =
        kit::picture(scene, "RightArrow", "arrow_right", {1, 0.5f, 0}, {-90, 0, 0}, {130, 130, 0}, true);
    GameObject& arrows = scene.create("MapArrows");
    auto& pager = arrows.add<game::Goleft>();
    pager.cam = cam;
    pager.leftbutton = left;
    pager.rightbutton = right;
    left.add<host::Button>().bind(arrows, "Goleft.left");
    right.add<host::Button>().bind(arrows, "Goleft.right");

    // ---- the way back to the hub: a sign at the top-left of the view, riding with the camera ----
    const float half_w = kPageWidth / 2;
    GameObject& home = kit::sprite(scene, "HubSign", "button", {-half_w + 1.0f, kHalfHeight - 0.42f, 10},
                                   {1.7f, 0.53f, 0}, 50, &cam);
    home.add<host::Area>().size = {1.7f, 0.53f, 0};
    auto& text = home.add<host::Text>();
    text.text = kit::ui(scene, "map.back_to_hub");
    text.size = kit::type_px(scene, kit::kReadPx) * kit::units_per_px(scene);
    text.bold = true;
    text.color = kit::kDarkInk;
    auto& map = home.add<game::NoStage>();
    map.Stage = buttons;
    add_key_shortcut(home);
}

}  // namespace content
