// hub_scene.cpp: the hub (scene 1), the command hall between battles. The battle button leads
// through the loading scene to the stage map; the Guardian, gift and summon buttons to the side
// pages; the shop button shows the maintenance notice for two seconds. The gold and crystal the
// player owns stand in the top right corner.
#include "content/kit/menu_kit.h"
#include "content/scenes/scenes.h"
#include "host/widgets.h"
#include "state/load_scene_from_main_scene.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;
using host::Vec3;

constexpr Vec3 kSideButtonSize{400, 112, 0};
constexpr float kSideColumnX = 300;
constexpr float kSideFirstY = 330;
constexpr float kSideStepY = 140;
}  // namespace

void build_hub(Scene& scene) {
    kit::backdrop(scene, "bg_hub");
    kit::menu_music(scene);

    GameObject& title =
        kit::picture(scene, "HubTitle", "panel", kit::kTopLeft, {360, 80, 0}, {620, 110, 0}, false);
    title.require<host::Image>().color = {255, 255, 255, 235};
    kit::label(scene, "HubTitleText", title, kit::Words{"hub.title"}, kit::kReadPx, kit::kGold, true);
    kit::coin_display(scene);

    GameObject& menu = scene.create("HubMenu");
    auto& nav = menu.add<game::LoadSceneFromMainScene>();

    struct SideButton {
        const char* name;
        const char* key;
        const char* operation;
    };
    const SideButton side[] = {
        {"GuardianButton", "hub.guardians", "LoadSceneFromMainScene.Guardian"},
        {"GiftButton", "hub.gifts", "LoadSceneFromMainScene.Gift"},
        {"SummonButton", "hub.summon", "LoadSceneFromMainScene.Summon"},
        {"MaintainButton", "hub.shop", "LoadSceneFromMainScene.Maintain"},
    };
    float y = kSideFirstY;
    for (const SideButton& b : side) {
        GameObject& button = kit::button(scene, b.name, kit::Words{b.key}, kit::kTopLeft,
                                         {kSideColumnX, y, 0}, kSideButtonSize);
        button.require<host::Button>().bind(menu, b.operation);
        y += kSideStepY;
    }

    GameObject& battle = kit::button(scene, "BattleButton", kit::Words{"hub.battle"}, kit::kBottomRight,
                                     {-380, -150, 0}, {560, 160, 0});
    battle.require<host::Button>().bind(menu, "LoadSceneFromMainScene.Battle");

    // Made after the buttons so that, once shown, it is drawn over them (widgets draw in scene order),
    // and before the options so that their panel, once open, is drawn over it.
    GameObject& notice =
        kit::picture(scene, "MaintainNotice", "panel", kit::kCentre, {0, 0, 0}, {820, 300, 0}, true);
    // The text keeps inside the frame's gold border.
    host::Text& notice_text = kit::text_box(scene, "MaintainNoticeText", kit::Words{"hub.shop_notice"},
                                            kit::kCentre, {}, {660, 200, 0}, 40, kit::kInk, 1, &notice);
    notice_text.bold = true;
    notice.set_active(false);
    nav.MaintainPic = notice;

    add_hub_extras(scene);
}

}  // namespace content
