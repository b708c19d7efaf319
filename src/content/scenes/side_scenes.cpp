// side_scenes.cpp: the hub's three side pages: the Guardians (scene 6), the gifts (scene 7) and
// summoning (scene 8). Each is a short page of pictures and text with a back button that goes
// through the loading scene to the hub.
#include <initializer_list>
#include <string>
#include <vector>

#include "content/controls/key_shortcut.h"
#include "content/kit/card_pictures.h"
#include "content/kit/menu_kit.h"
#include "content/scenes/level_panel.h"
#include "content/scenes/scenes.h"
#include "content/tuning/guardian_levels.h"
#include "content/tuning/tuning.h"
#include "host/game_api.h"
#include "host/widgets.h"
#include "state/back_to_hub.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;
using host::Vec3;

// The frame every page shares: dimmed hub art, music, a heading, a back button.
void page(Scene& scene, const std::string& heading) {
    GameObject& backdrop = kit::backdrop(scene, "bg_hub");
    backdrop.require<host::Sprite>().color = {110, 110, 140, 255};
    kit::menu_music(scene);
    GameObject& title = kit::picture(scene, "PageTitle", "panel", kit::kTop, {0, 62, 0}, {640, 96, 0}, false);
    title.require<host::Image>().color = {255, 255, 255, 235};
    kit::label(scene, "PageTitleText", title, heading, kit::kReadPx, kit::kGold, true);
    GameObject& back = kit::button(scene, "BackButton", kit::ui(scene, "page.back"), kit::kTopLeft,
                                   {170, 62, 0}, {280, 110, 0});
    back.add<game::BackToHub>();
    add_key_shortcut(back);
}

// One line of an entry's text, none of which wraps. A `stacked` text shows on a line of its own
// in each language shown: with both, the Thai (bold when `bold`) above the English (never bold).
// An empty key is a gap of `px` height with no text.
struct Line {
    const char* key;
    float px;
    bool bold;
    bool stacked = false;
};

// The gift and summoning pages' cards, fewer to a page than the Guardians'.
constexpr float kWideCard = 600;

// A line's box, in text heights: Thai marks above and below the line need the room.
constexpr float kLineBox = 1.55f;

// Where a card stands: its centre's height on the canvas and its height.
struct Veil {
    float y = 600;
    float h = 700;
};

// A veiled card: a picture, a gold title, then lines of text. `x` is the card's centre on the
// 1920-wide reference canvas; the card hangs from the canvas's top centre, so that a page's row
// stays centred on a screen wider than 16:9 instead of leaving the gap on the right. Returns the
// card and, through `end`, the height below its top where the last line ends.
GameObject& entry(Scene& scene, const std::string& name, const std::string& picture, Vec3 picture_size,
                  float x, const std::string& title, std::initializer_list<Line> lines, Veil place = {},
                  float* end = nullptr, float width = 440) {
    const float inner = width - 20;
    GameObject& veil =
        kit::picture(scene, name + "Veil", "panel", kit::kTop,
                     {x - host::GameApi::kCanvasWidth / 2, place.y, 0}, {width, place.h, 0}, false);
    kit::picture(scene, name, picture, kit::kTop, {0, 40 + picture_size.y / 2, 0}, picture_size, false,
                 &veil);
    float y = 80 + picture_size.y;
    kit::text_box(scene, name + "Title", title, kit::kTop, {0, y, 0}, {inner, 66, 0}, kit::kReadPx,
                  kit::kGold, 1, &veil)
        .bold = true;
    y += 64;
    int i = 0;
    for (const Line& line : lines) {
        if (!*line.key) {
            y += line.px;
            continue;
        }
        const std::vector<std::string> texts =
            line.stacked ? kit::ui_lines(scene, line.key) : std::vector{kit::ui(scene, line.key)};
        for (size_t k = 0; k < texts.size(); ++k) {
            const float h = kit::type_px(scene, line.px) * kLineBox;
            host::Text& t = kit::text_box(scene, name + "Line" + std::to_string(++i), texts[k], kit::kTop,
                                          {0, y, 0}, {inner, h, 0}, line.px, kit::kInk, 1, &veil);
            t.bold = line.bold && k == 0;
            t.wrap = false;  // one line each: never broken into the next line's place on a smaller screen
            y += h;
        }
    }
    if (end) *end = y - kit::type_px(scene, kit::kSmallPx) * kLineBox / 2;  // y: the next line's centre
    return veil;
}

// The Guardian page's cards are taller than the other pages': each ends in its level panel. Their
// mana cost is not written out: the gems on the card's picture show it, as in the team scene.
constexpr Veil kGuardianVeil{556, 880};
constexpr Vec3 kGuardianPicture{144, 180, 0};

// A Guardian's level panel, under its card's lines; its level-1 figures come from the battle's
// tuning, the lines without a stage.
void guardian_levels(Scene& scene, GameObject& card, float end, int32_t number, const char* unit,
                     Tuning& battle, const LevelRules& rules) {
    LevelledGuardian g;
    g.card = number;
    g.hp = static_cast<int32_t>(battle.number(unit, "Character1", "hp", 0));
    g.damage = static_cast<int32_t>(battle.number(unit, "Character1", "damage", 0));
    level_panel(scene, card, end + 6, g, rules);
}
}  // namespace

void build_guardian_page(Scene& scene) {
    page(scene, kit::ui(scene, "guardians.title"));
    kit::coin_display(scene);
    host::GameApi& game = scene.game();
    Tuning battle = Tuning::load(game.assets(), kBattleTuning, game.log());
    const LevelRules rules = load_level_rules(game.assets(), game.log());
    float end = 0;
    GameObject& skull = entry(scene, "GuardianSkull", std::string(kCardPictures[0]), kGuardianPicture, 270,
                              kit::ui(scene, "guardians.skull"),
                              {{"guardians.earth", 40, true},
                               {"", 16, false},
                               {"guardians.strong_wind", kit::kSmallPx, false, true},
                               {"guardians.weak_fire", kit::kSmallPx, false, true}},
                              kGuardianVeil, &end);
    guardian_levels(scene, skull, end, 1, "Skull", battle, rules);
    GameObject& zet = entry(scene, "GuardianZet", std::string(kCardPictures[1]), kGuardianPicture, 730,
                            kit::ui(scene, "guardians.zet"),
                            {{"guardians.wind", 40, true},
                             {"", 16, false},
                             {"guardians.strong_water", kit::kSmallPx, false, true},
                             {"guardians.weak_earth", kit::kSmallPx, false, true}},
                            kGuardianVeil, &end);
    guardian_levels(scene, zet, end, 2, "Zet", battle, rules);
    GameObject& novil = entry(scene, "GuardianNovil", std::string(kCardPictures[2]), kGuardianPicture, 1190,
                              kit::ui(scene, "guardians.novil"),
                              {{"guardians.water", 40, true},
                               {"", 16, false},
                               {"guardians.strong_fire", kit::kSmallPx, false, true},
                               {"guardians.weak_wind", kit::kSmallPx, false, true}},
                              kGuardianVeil, &end);
    guardian_levels(scene, novil, end, 3, "Novil", battle, rules);
    GameObject& alexis = entry(scene, "GuardianAlexis", std::string(kCardPictures[3]), kGuardianPicture, 1650,
                               kit::ui(scene, "guardians.alexis"),
                               {{"guardians.fire", 40, true},
                                {"", 16, false},
                                {"guardians.strong_earth", kit::kSmallPx, false, true},
                                {"guardians.weak_water", kit::kSmallPx, false, true}},
                               kGuardianVeil, &end);
    guardian_levels(scene, alexis, end, 4, "Alexis", battle, rules);
    kit::text_box(scene, "GuardianNote", kit::ui(scene, "guardians.note"), kit::kBottom, {0, -40, 0},
                  {1700, 56, 0}, kit::kSmallPx, kit::kInk);
}

void build_gift_page(Scene& scene) {
    page(scene, kit::ui(scene, "gifts.title"));
    entry(scene, "GiftBurst", std::string(kBurstGift), {200, 200, 0}, 640, kit::ui(scene, "gifts.burst"),
          {{"gifts.burst1", kit::kSmallPx, true, true},
           {"gifts.burst2", kit::kSmallPx, true, true},
           {"", 16, false},
           {"gifts.recharge", kit::kSmallPx, false, true}},
          {}, nullptr, kWideCard);
    entry(scene, "GiftHeal", std::string(kHealGift), {200, 200, 0}, 1280, kit::ui(scene, "gifts.heal"),
          {{"gifts.heal1", kit::kSmallPx, true, true},
           {"gifts.heal2", kit::kSmallPx, true, true},
           {"", 16, false},
           {"gifts.recharge", kit::kSmallPx, false, true}},
          {}, nullptr, kWideCard);
    kit::text_box(scene, "GiftNote", kit::ui(scene, "gifts.note"), kit::kBottom, {0, -60, 0}, {1700, 56, 0},
                  kit::kSmallPx, kit::kInk);
}

void build_summon_page(Scene& scene) {
    page(scene, kit::ui(scene, "summon.title"));
    entry(scene, "SummonMana", "mana_full", {160, 160, 0}, 340, kit::ui(scene, "summon.mana"),
          {{"summon.mana1", kit::kSmallPx, true, true},
           {"summon.mana2", kit::kSmallPx, true, true},
           {"summon.mana3", kit::kSmallPx, true, true}},
          {}, nullptr, kWideCard);
    entry(scene, "SummonCard", std::string(kCardPictures[0]), {160, 200, 0}, 960,
          kit::ui(scene, "summon.cards"),
          {{"summon.cards1", kit::kSmallPx, true, true},
           {"summon.cards2", kit::kSmallPx, true, true},
           {"summon.cards3", kit::kSmallPx, true, true}},
          {}, nullptr, kWideCard);
    entry(scene, "SummonAura", "fx_summon_aura", {180, 180, 0}, 1580, kit::ui(scene, "summon.cooldown"),
          {{"summon.cooldown1", kit::kSmallPx, true, true},
           {"summon.cooldown2", kit::kSmallPx, true, true},
           {"summon.cooldown3", kit::kSmallPx, true, true}},
          {}, nullptr, kWideCard);
}

}  // namespace content
