// level_panel.cpp: the texts are filled in by the LevelUp behaviour from the saved level and
// totals; the builder lays the pieces out and hands it the level-1 figures and the rules.
#include "content/scenes/level_panel.h"

#include "content/controls/level_up.h"
#include "content/kit/menu_kit.h"
#include "host/sound.h"
#include "host/widgets.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;

constexpr float kWidth = 420;  // inside the 440-wide card
constexpr float kLevelPx = 40;
// The icons and numbers of the price row also sit at this small size, so a change here has to be
// checked against the fixed box widths in that row.
constexpr float kFigurePx = kit::kSmallPx;
constexpr float kLineGap = 1.45f;  // a line's box, in text heights
constexpr float kPriceRow = 58;
constexpr float kIcon = 46;
constexpr float kButtonW = 340;  // clear of the card's corner ornaments
constexpr float kButtonH = 110;
constexpr float kGap = 12;
}  // namespace

// A running `y` starts at `top` and moves down past each piece. Positions name a piece's centre,
// so each is placed at `y` plus half its height before `y` advances by the whole height.
float level_panel(Scene& scene, GameObject& card, float top, const LevelledGuardian& guardian,
                  const LevelRules& rules) {
    // The card number ends the names below, keeping the widgets of several cards apart in one
    // scene.
    const std::string n = std::to_string(guardian.card);
    float y = top;
    auto line = [&](const std::string& name, float px, host::Color color, bool bold) -> host::Text& {
        // The box follows the size type_px gives, not the raw `px`, so the panel's height varies
        // with it. If type_px gave 40, the box would be 58 high, its centre 29 below `y`.
        const float h = kit::type_px(scene, px) * kLineGap;
        host::Text& t =
            kit::text_box(scene, name, "", kit::kTop, {0, y + h / 2, 0}, {kWidth, h, 0}, px, color, 1, &card);
        t.bold = bold;
        // The cursor allows for one line only, so a wrapped text would run into the piece below.
        t.wrap = false;
        y += h;
        return t;
    };
    host::Text& level = line("GuardianLevel" + n, kLevelPx, kit::kGold, true);
    host::Text& hp = line("GuardianHp" + n, kFigurePx, kit::kInk, false);
    host::Text& damage = line("GuardianDamage" + n, kFigurePx, kit::kInk, false);
    y += kGap / 2;

    // The price: "ราคา · Price", then gold and crystal, each an icon and its number.
    GameObject& row = kit::widget(scene, "LevelPrice" + n, kit::kTop, {0, y + kPriceRow / 2, 0},
                                  {kWidth, kPriceRow, 0}, &card);
    // Offsets count from the row's left edge to each piece's centre. The label covers 20 to 200,
    // the gold icon 207 to 253, and the crystal number ends at 418, just inside the row's 420.
    constexpr host::Vec3 kLeftMiddle{0, 0.5f, 0};
    kit::text_box(scene, "LevelPriceLabel" + n, kit::ui(scene, "guardians.price"), kLeftMiddle, {110, 0, 0},
                  {180, kPriceRow, 0}, kFigurePx, kit::kInk, 2, &row)
        .wrap = false;
    kit::picture(scene, "LevelPriceGoldIcon" + n, "icon_gold", kLeftMiddle, {230, 0, 0}, {kIcon, kIcon, 0},
                 false, &row);
    host::Text& gold = kit::text_box(scene, "LevelPriceGold" + n, "", kLeftMiddle, {290, 0, 0},
                                     {64, kPriceRow, 0}, kFigurePx, kit::kInk, 0, &row);
    gold.bold = true;
    kit::picture(scene, "LevelPriceCrystalIcon" + n, "icon_crystal", kLeftMiddle, {342, 0, 0},
                 {kIcon, kIcon, 0}, false, &row);
    host::Text& crystal = kit::text_box(scene, "LevelPriceCrystal" + n, "", kLeftMiddle, {394, 0, 0},
                                        {48, kPriceRow, 0}, kFigurePx, kit::kInk, 0, &row);
    crystal.bold = true;
    y += kPriceRow + kGap / 2;

    GameObject& button = kit::button(scene, "LevelUpButton" + n, kit::ui(scene, "guardians.level_up"),
                                     kit::kTop, {0, y + kButtonH / 2, 0}, {kButtonW, kButtonH, 0}, &card);
    y += kButtonH;
    GameObject& sound = scene.create("LevelUpSound" + n, &button);
    sound.add<host::SoundSource>();

    auto& up = button.add<LevelUp>();
    up.Card = guardian.card;
    up.BaseHp = guardian.hp;
    up.BaseDamage = guardian.damage;
    up.SharePercent = rules.share_percent;
    // The two lists run in parallel: the same index in both belongs to one price, so they must
    // grow together.
    for (const LevelPrice& p : rules.prices) {
        up.PriceGold.push_back(p.gold);
        up.PriceCrystal.push_back(p.crystal);
    }
    up.LevelText = level;
    up.HpText = hp;
    up.DamageText = damage;
    up.Price = row;
    up.GoldText = gold;
    up.CrystalText = crystal;
    // The kit's button made its own caption, so it is looked up among the children. The sound
    // object is a child too, but has no Text and is passed over.
    for (host::ObjectId id : button.children())
        if (GameObject* c = host::resolve(id); c && c->get<host::Text>()) up.Caption = *c->get<host::Text>();
    up.Sound = sound;
    up.level_text = kit::ui(scene, "guardians.level");
    up.level_top_text = kit::ui(scene, "guardians.level_top");
    up.hp_text = kit::ui(scene, "guardians.hp");
    up.hp_top_text = kit::ui(scene, "guardians.hp_top");
    up.damage_text = kit::ui(scene, "guardians.damage");
    up.damage_top_text = kit::ui(scene, "guardians.damage_top");
    // The same key gave the button its first caption, so the two wordings agree.
    up.caption_up = kit::ui(scene, "guardians.level_up");
    up.caption_top = kit::ui(scene, "guardians.level_up_top");
    // The height leaves out `top`. It is the three text lines plus a fixed 180: 6 + 58 + 6 + 110.
    return y - top;
}

}  // namespace content
