// hub_extras.cpp: the hub's own touches: the general's name under the hall's title
// ("PlayerNameText", set from the saved name when the hub starts), the monkey "Monkey" sitting in
// the hall (touched, it gives one gold and one crystal and goes), and the options: a button by the
// coin display opens the volume board, which also leads back to the title menu. Over the battle
// button, the stars the stages have kept out of the 18 there are ("HubStarsText").
#include "content/controls/key_shortcut.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/star_total.h"
#include "content/scenes/options_panel.h"
#include "content/scenes/scenes.h"
#include "host/physics.h"
#include "host/widgets.h"
#include "menus/ling.h"
#include "menus/name_in_main_scene.h"
#include "menus/option_main.h"
#include "menus/option_main_scene.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;
using host::Vec3;

constexpr float kHubVolume = 0.75f;  // the hub slider's starting value
}  // namespace

void add_hub_extras(Scene& scene) {
    // The name plate, at the top between the hall's title and the coin display.
    GameObject& plate =
        kit::picture(scene, "PlayerNamePlate", "panel", kit::kTop, {0, 62, 0}, {540, 96, 0}, false);
    plate.require<host::Image>().color = {255, 255, 255, 235};
    kit::text_box(scene, "PlayerNameCaption", kit::Words{"hub.general", game::Join::thai}, {0, 0.5f, 0},
                  {115, 0, 0}, {170, 70, 0}, kit::kSmallPx, kit::kGold, 1, &plate)
        .bold = true;
    host::Text& name = kit::text_box(scene, "PlayerNameText", "", {0, 0.5f, 0}, {350, 0, 0}, {310, 70, 0}, 42,
                                     kit::kInk, 1, &plate);
    name.bold = true;
    name.wrap = false;
    scene.create("PlayerNameLoader").add<game::NameInMainScene>().PlayerNameText = name.object();

    // The stars kept, on a plate above the battle button.
    GameObject& stars =
        kit::picture(scene, "HubStars", "panel", kit::kBottomRight, {-380, -300, 0}, {330, 84, 0}, false);
    stars.require<host::Image>().color = {255, 255, 255, 235};
    kit::picture(scene, "HubStarsIcon", "icon_star", {0, 0.5f, 0}, {70, 0, 0}, {58, 58, 0}, false, &stars);
    host::Text& total = kit::text_box(scene, "HubStarsText", "", {0, 0.5f, 0}, {200, 0, 0}, {200, 60, 0}, 40,
                                      kit::kInk, 1, &stars);
    total.bold = true;
    total.object().add<StarTotal>().label = total.object();

    // The monkey, in the world: touchable where no widget covers it.
    const float k = kit::units_per_px(scene);
    const Vec3 size{180 * k, 180 * k, 0};
    GameObject& monkey = kit::sprite(scene, "Monkey", "monkey", kit::world_at(scene, 1060, 860), size, 5);
    monkey.add<host::Area>().size = size;
    monkey.add<game::Ling>().Monkey = monkey;

    // The options.
    GameObject& open = kit::button(scene, "OptionsButton", kit::Words{"common.options"}, kit::kTopRight,
                                   {-250, 170, 0}, {300, 110, 0});
    options::Board board = options::board(scene, true);
    board.slider->set_value(kHubVolume);
    GameObject& manager = scene.create("HubOptions");
    auto& volume = manager.add<game::OptionMain>();
    volume.volumes = board.slider->object();
    volume.volumeText = board.value->object();
    volume.BackgroundSound = scene.find("MenuMusic");
    volume.OptionMenu = *board.panel;
    auto& nav = manager.add<game::OptionMainScene>();
    nav.OptionMenu = *board.panel;
    open.require<host::Button>().bind(manager, "OptionMain.OptionInMainScene");
    GameObject& back = options::button(scene, board, "OptionsBackButton", kit::Words{"common.back"}, 0);
    back.require<host::Button>().bind(manager, "OptionMain.BackInMainScne");
    add_key_shortcut(back);
    options::button(scene, board, "TitleMenuButton", kit::Words{"options.title_menu"}, 1)
        .require<host::Button>()
        .bind(manager, "OptionMainScene.Gotomainmenu");
    options::save_row(scene, board, manager);
}

}  // namespace content
