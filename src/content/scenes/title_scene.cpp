// title_scene.cpp: the title menu (scene 0), where the game opens. Hills drift past under the
// title; a prompt asks for a touch, and the first held touch (the reveal on "แตะ script") hides it
// and shows the menu: new game, continue and exit (world objects the player touches) and the
// options button (a widget), which opens the volume board. While the board is open the backdrop
// dims and the title and the items step aside.
//
// The reveal's items: go1 the prompt; go2 new game, go3 continue, go4 exit, go6 the options
// button, all hidden until the reveal; go5 the title logo, shown from the start: the reveal leaves
// it alone, the options hide it and show it again. The prompt's band lies below the items, so a
// second tap on the band cannot land on an item. When the save holds progress, new game asks
// before it erases anything ("StartOverPanel", with "StartOverYes" and "StartOverNo").
#include <string>

#include "content/controls/key_shortcut.h"
#include "content/kit/cover_view.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/expect_next.h"
#include "content/presentation/tint_from_image.h"
#include "content/scenes/options_panel.h"
#include "content/scenes/scenes.h"
#include "host/game_api.h"
#include "host/physics.h"
#include "host/sound.h"
#include "host/widgets.h"
#include "menus/clean_up.h"
#include "menus/cloud.h"
#include "menus/continue.h"
#include "menus/exit.h"
#include "menus/newgame.h"
#include "menus/option_in_main_menu.h"
#include "menus/press_in_main_menu.h"
#include "menus/summon_cloud.h"
#include "menus/tap_to_spawn.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;
using host::Vec3;

constexpr float kStripAspect = 4;     // bg_strip: a 4:1 strip that tiles horizontally, ground below
constexpr float kStripSpeed = 0.45f;  // world units a second, to the left
constexpr float kStripTopPx = 650;    // the strips' top edge on the canvas
// The physics reports two areas parting once they are 0.02 units apart (their two skins of 0.01),
// and a strip moves on by up to one frame's drift before the report: the clean-up area stands that
// much to the right of the view's edge, so that the report comes as the strip's edge passes the
// view's edge.
constexpr float kPartingLag = 0.02f + kStripSpeed / 60 / 2;
constexpr Vec3 kItemPx{600, 124, 0};
constexpr float kFirstItemPx = 560;
constexpr float kItemStepPx = 146;
constexpr float kPromptPx = 996;  // below the last item's bottom edge (852 + 62)

// The endless hills: two strips side by side, drifting left, each as wide as the widest view (a
// 21:9 screen) so that the two always cover it: when a strip has drifted wholly past the widest
// view's left edge (its right edge leaves the clean-up area there), it is removed and a new one
// starts one strip to the right, where the other strip's right edge then stands. At the strips'
// 4:1 shape they reach below the bottom of the tallest view (a 4:3 screen), their top edge where
// the canvas puts it. Nothing here depends on the screen: the strips move the same on every one.
void scenery(Scene& scene) {
    const float view_h = scene.camera.half_height * 2;
    const float w = view_h * host::GameApi::kCanvasWidth / host::GameApi::kCanvasHeight * kWidestView;
    const float h = w / kStripAspect;
    const float y = kit::world_at(scene, 0, kStripTopPx).y - h / 2;

    GameObject& strip = scene.create_template("SceneryStrip");
    strip.tag = "Bg";
    auto& picture = strip.add<host::Sprite>();
    picture.sprite = {"bg_strip"};
    // A hair wider than the strip's step, so that rounding to whole pixels never opens a seam
    // between the two; the strip tiles, so the overlap does not show.
    picture.size = {w + kSeamOverlap, h, 0};
    picture.order = -50;
    auto& area = strip.add<host::Area>();
    area.size = {w, h, 0};
    area.touchable = false;  // taps go through to the menu items
    strip.add<game::Cloud>().speed = kStripSpeed;

    GameObject& main_pos = scene.create("StripMainPos");
    main_pos.transform().position = {0, y, 0};
    GameObject& spawn_pos = scene.create("StripSpawnPos");
    spawn_pos.transform().position = {w, y, 0};
    GameObject& spawner = scene.create("StripSpawner");
    auto& summon = spawner.add<game::SummonCloud>();
    summon.Roadprefabs = strip;
    summon.MainPos = main_pos;
    summon.SpawnPos = spawn_pos;

    GameObject& clean_up = scene.create("StripCleanUp");
    clean_up.transform().position = {-w / 2 + kPartingLag + 0.5f, y, 0};
    auto& clean_area = clean_up.add<host::Area>();
    clean_area.size = {1, h, 0};
    clean_area.touchable = false;
    clean_up.add<game::CleanUp>().Roadspawn = spawner;
}

// A menu item: a world picture with a world label that the player touches.
GameObject& item(Scene& scene, const std::string& name, const kit::Words& words, int row) {
    const float k = kit::units_per_px(scene);
    const Vec3 size{kItemPx.x * k, kItemPx.y * k, 0};
    GameObject& o = kit::sprite(scene, name, "button",
                                kit::world_at(scene, 960, kFirstItemPx + row * kItemStepPx), size, 10);
    o.add<host::Area>().size = size;
    GameObject& label = scene.create(name + "Label", &o);
    auto& t = label.add<host::Text>();
    kit::worded(t, words, kit::kReadPx * k);
    t.color = kit::kDarkInk;
    t.bold = true;
    o.set_active(false);  // shown by the reveal
    return o;
}
}  // namespace

void build_title_menu(Scene& scene) {
    scene.camera.background = {10, 12, 26, 255};
    // The backdrop is also the panel the options dim: they tint its Image, which its Sprite and the
    // scenery strips follow.
    GameObject& backdrop = kit::backdrop(scene, "bg_title");
    backdrop.set_name("TitleBackdrop");
    backdrop.add<host::Image>();
    backdrop.add<TintFromImage>().tag = "Bg";  // the hills dim with it
    backdrop.add<game::TapToSpawn>();
    scenery(scene);
    kit::menu_music(scene);
    GameObject& music = *scene.find("MenuMusic");
    // A new game goes straight to the story: its pictures are made while the title shows.
    scene.create("ExpectNext").add<ExpectNext>().scene = "Story";

    GameObject& logo =
        kit::picture(scene, "TitleLogo", "title_logo", kit::kTop, {0, 250, 0}, {400, 400, 0}, false);

    GameObject& prompt = kit::widget(scene, "TouchPrompt", kit::kTop, {0, kPromptPx, 0}, {900, 96, 0});
    auto& plate = prompt.add<host::Image>();
    plate.color = {12, 14, 28, 215};  // darker than the usual shade: it lies over the light hills
    plate.raycast_target = false;
    kit::label(scene, "TouchPromptText", prompt, kit::Words{"title.touch_to_start"}, 50, kit::kGold, true);

    GameObject& new_game = item(scene, "NewGame", kit::Words{"title.new_game"}, 0);
    new_game.add<game::Newgame>();
    GameObject& resume = item(scene, "Continue", kit::Words{"title.continue"}, 1);
    resume.add<game::Continue>();
    GameObject& exit = item(scene, "Exit", kit::Words{"title.exit"}, 2);
    exit.add<game::Exit>();

    // Which build this is, for a player's report (and, in the browser, which version is cached).
    GameObject& version = kit::widget(scene, "VersionPlate", kit::kBottomRight, {-220, -44, 0}, {400, 60, 0});
    auto& version_plate = version.add<host::Image>();
    version_plate.color = kit::kShade;
    version_plate.raycast_target = false;
    kit::label(scene, "VersionText", version,
               kit::Words{"title.version", game::Join::dot, std::string(" ") + RIFTLINE_VERSION},
               kit::kSmallPx);

    GameObject& options_button = kit::button(scene, "OptionsButton", kit::Words{"common.options"},
                                             kit::kTopRight, {-220, 80, 0}, {360, 110, 0});
    options_button.set_active(false);  // shown by the reveal

    GameObject& reveal = scene.create("แตะ script");
    auto& press = reveal.add<game::PressInMainMenu>();
    press.go1 = prompt;
    press.go2 = new_game;
    press.go3 = resume;
    press.go4 = exit;
    press.go5 = logo;
    press.go6 = options_button;

    options::Board board = options::board(scene, false);
    GameObject& manager = scene.create("OptionManager");
    auto& option = manager.add<game::OptionInMainMenu>();
    option.volumes = board.slider->object();
    option.volumeText = board.value->object();
    option.BackgroundSound = music;
    option.OptionMenu = *board.panel;
    option.PanelBg = backdrop;
    option.taescript = reveal;
    options_button.require<host::Button>().bind(manager, "OptionInMainMenu.OpenOption");
    GameObject& back = options::button(scene, board, "OptionsBackButton", kit::Words{"common.back"}, 0);
    back.require<host::Button>().bind(manager, "OptionInMainMenu.BackfromOption");
    add_key_shortcut(back);
    options::button(scene, board, "QuitButton", kit::Words{"title.quit"}, 1)
        .require<host::Button>()
        .bind(new_game, "Newgame.End");
    options::save_row(scene, board, manager);

    // The question before a new game erases a save with progress: over everything, on a veil that
    // takes every tap.
    GameObject& ask = scene.create("StartOverPanel");
    ask.add<host::Widget>().stretch = true;
    ask.add<host::Image>().color = {8, 6, 20, 190};
    GameObject& ask_board =
        kit::picture(scene, "StartOverBoard", "panel", kit::kCentre, {0, 20, 0}, {1160, 480, 0}, false, &ask);
    kit::text_box(scene, "StartOverText", kit::Words{"title.start_over"}, kit::kCentre, {0, -70, 0},
                  {1000, 200, 0}, 44, kit::kGold, 1, &ask_board)
        .bold = true;
    kit::button(scene, "StartOverYes", kit::Words{"title.start_over_yes"}, kit::kCentre, {-220, 140, 0},
                {360, 110, 0}, &ask_board)
        .require<host::Button>()
        .bind(new_game, "Newgame.StartOver");
    GameObject& no = kit::button(scene, "StartOverNo", kit::Words{"title.start_over_no"}, kit::kCentre,
                                 {220, 140, 0}, {360, 110, 0}, &ask_board);
    no.require<host::Button>().bind(new_game, "Newgame.KeepSave");
    add_key_shortcut(no);
    new_game.require<game::Newgame>().StartOverPanel = ask;
    ask.set_active(false);
}

}  // namespace content
