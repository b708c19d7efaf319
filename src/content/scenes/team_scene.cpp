// team_scene.cpp: the team selection, the scene "Teamselected". The left half is canvas widgets
// that act on a press: the inventory of four cards above the five team slots. The right half is
// world objects that act on a touch: the two gift slots and the gift panel, which opens over the
// right half only, where no widget lies over it (widgets are drawn over the world and take taps
// first). Below the gift slots, while the gift panel is closed, stands what the chosen stage sends
// (a preview read from that stage's roster: stage_roster.h) with the advice of the defeat panels,
// and the cards whose element beats it are marked. The confirm button saves the team and goes
// through the loading scene to the battle; the map sign goes straight back to the stage map.
#include <string>
#include <vector>

#include "content/controls/key_shortcut.h"
#include "content/kit/card_pictures.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/defeat_tip.h"
#include "content/presentation/give_way.h"
#include "content/presentation/team_hint.h"
#include "content/scenes/scenes.h"
#include "content/scenes/stage_preview_parts.h"
#include "content/tuning/layout.h"
#include "content/units/unit_templates.h"
#include "host/game_api.h"
#include "host/physics.h"
#include "host/widgets.h"
#include "meta/battle.h"
#include "meta/choose_gift.h"
#include "meta/close_gift.h"
#include "meta/inventory_card.h"
#include "meta/keep_last_team.h"
#include "meta/panel_gift.h"
#include "meta/restore_last_team.h"
#include "meta/slot_card.h"
#include "meta/slot_card2.h"
#include "meta/slot_card3.h"
#include "meta/slot_card4.h"
#include "meta/slot_card5.h"

namespace content {

namespace {
using host::GameObject;
using host::Picture;
using host::Scene;
using host::Vec3;
using Refs = std::vector<host::Ref<GameObject>>;

// Card number n: its name and its element with its mana cost (the picture is kCardPictures[n - 1]).

std::string picture_of_card(int n) {
    return std::string(kCardPictures[n - 1]);
}
std::string picture_of_gift(int n) {
    return std::string(kGiftPictures[n - 1]);
}
// The panel's caption of gift n, after the effect its picture gives it in battle.
std::string gift_caption(const Scene& scene, int n) {
    // With both languages, two short lines, Thai over English: a line of both would not fit the
    // panel's columns.
    const char* key = n == 5 || n == 6                     ? "team.gift_locked"
                      : kGiftPictures[n - 1] == kBurstGift ? "team.gift_burst"
                                                           : "team.gift_heal";
    return kit::ui(scene, key, game::Join::lines);
}

GameObject& card_widget(Scene& scene, const TeamLayout& l, const std::string& name,
                        const std::string& picture, float x, float y) {
    return kit::picture(scene, name, picture, kit::kTopLeft, {x, y, 0}, l.card_size, true);
}

void caption(Scene& scene, const std::string& name, GameObject& card, const std::string& text, float below,
             float px) {
    GameObject& o = kit::widget(scene, name, kit::kBottom, {0, below, 0}, {220, 60, 0}, &card);
    auto& t = o.add<host::Text>();
    t.text = text;
    t.size = kit::type_px(scene, px);
    t.bold = true;
    t.color = kit::kInk;
}

// A world object that acts on a touch: a picture with a touch area of the same size.
GameObject& touchable(Scene& scene, const std::string& name, const std::string& picture, Vec3 at, float w_px,
                      float h_px, int order, GameObject* parent = nullptr) {
    const float k = kit::units_per_px(scene);
    GameObject& o = kit::sprite(scene, name, picture, at, {w_px * k, h_px * k, 0}, order, parent);
    o.add<host::Area>().size = {w_px * k, h_px * k, 0};
    return o;
}

GameObject& world_text(Scene& scene, const std::string& name, const std::string& text, Vec3 at, float px,
                       host::Color color, GameObject* parent = nullptr) {
    GameObject& o = scene.create(name, parent);
    o.transform().position = at;
    auto& t = o.add<host::Text>();
    t.text = text;
    t.size = kit::type_px(scene, px) * kit::units_per_px(scene);
    t.bold = true;
    t.color = color;
    return o;
}

template <class Slot>
GameObject& slot(Scene& scene, const TeamLayout& l, int k, const Refs& cards) {
    GameObject& o = card_widget(scene, l, "Slot" + std::to_string(k), std::string(kEmptyCard),
                                l.first_slot_x + (k - 1) * l.column_step, l.slot_y);
    auto& s = o.add<Slot>();
    s.OriginPic = {std::string(kEmptyCard)};
    s.CarD = cards;
    caption(scene, "Slot" + std::to_string(k) + "Caption", o,
            k == 5 ? kit::ui(scene, "team.extra") : std::to_string(k), 30, kit::kSmallPx);
    return o;
}

// Dark grounds for the two halves: a canvas veil under the cards, a world one under the gift slots
// (a widget there would hide the world objects and take their taps).
void grounds(Scene& scene, const TeamLayout& l) {
    GameObject& backdrop = kit::backdrop(scene, "bg_hub");
    backdrop.require<host::Sprite>().color = {90, 95, 130, 255};
    kit::menu_music(scene);
    const float k = kit::units_per_px(scene);
    kit::picture(scene, "TeamVeil", "panel", kit::kTopLeft, {575, 555, 0}, {1110, 860, 0}, false)
        .require<host::Image>()
        .color = {255, 255, 255, 235};
    kit::sprite(scene, "GiftVeil", "panel", kit::world_at(scene, l.panel_at.x, 260), {700 * k, 270 * k, 0},
                -50);
}

// The map sign: an inventory card with no card number, whose touch loads the stage map. Built
// before the gift panel, so that Escape closes an open panel before it leaves the scene (the key
// goes to the last built first).
void map_sign(Scene& scene) {
    GameObject& back = touchable(scene, "MapSign", "button", kit::world_at(scene, 170, 64), 280, 110, 20);
    world_text(scene, "MapSignText", kit::ui(scene, "team.back_to_map"), {}, kit::kReadPx, kit::kDarkInk,
               &back);
    back.add<game::InventoryCard>().NoCard = 0;
    add_key_shortcut(back);
}

void headings(Scene& scene, const TeamLayout& l) {
    GameObject& heading =
        kit::picture(scene, "TeamTitle", "panel", kit::kTop, {0, 62, 0}, {560, 96, 0}, false);
    heading.require<host::Image>().color = {255, 255, 255, 235};
    kit::label(scene, "TeamTitleText", heading, kit::ui(scene, "team.title"), 42, kit::kGold, true);
    kit::text_box(scene, "InventoryHeading", kit::ui(scene, "team.cards"), kit::kTopLeft, {575, 204, 0},
                  {900, 56, 0}, kit::kSmallPx, kit::kGold)
        .bold = true;
    // Its text is the team hint's (team_hint.h), set when the scene starts.
    kit::text_box(scene, "SlotsHeading", kit::ui(scene, "team.slots"), kit::kTopLeft, {575, 585, 0},
                  {900, 56, 0}, kit::kSmallPx, kit::kGold)
        .bold = true;
    // Over the world's gift veil, so placed from the canvas's centre like the world is.
    kit::text_box(scene, "GiftsHeading", kit::ui(scene, "team.gifts"), kit::kTop,
                  {l.panel_at.x - 960, 160, 0}, {700, 56, 0}, kit::kSmallPx, kit::kGold)
        .bold = true;
}

// The inventory: card n is "Card" n, captioned with its name and its element with its mana cost.
Refs inventory(Scene& scene, const TeamLayout& l) {
    Refs cards;
    std::vector<GameObject*> card_objects;
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "Card" + std::to_string(n);
        GameObject& c = card_widget(scene, l, name, picture_of_card(n),
                                    l.first_slot_x + l.column_step / 2 + (n - 1) * l.column_step, l.card_y);
        cards.emplace_back(c);
        card_objects.push_back(&c);
        caption(scene, name + "Name", c, kit::ui(scene, "team.card" + std::to_string(n)), 30, kit::kSmallPx);
        caption(scene, name + "Element", c, kit::ui(scene, "team.card" + std::to_string(n) + "_line"), 76,
                kit::kSmallPx);
    }
    for (int n = 1; n <= 4; ++n) {
        auto& inv = card_objects[n - 1]->add<game::InventoryCard>();
        inv.C1pic = {picture_of_card(1)};
        inv.C2pic = {picture_of_card(2)};
        inv.C3pic = {picture_of_card(3)};
        inv.C4pic = {picture_of_card(4)};
        inv.NoCard = n;
        inv.Card = cards;
        inv.OriginpiC = {std::string(kEmptyCard)};
    }
    return cards;
}

// The five team slots below the inventory, and the hint in their heading while they are empty.
void team_slots(Scene& scene, const TeamLayout& l, const Refs& cards) {
    auto& hint = scene.create("TeamHint").add<TeamHint>();
    hint.slots = {slot<game::SlotCard>(scene, l, 1, cards), slot<game::SlotCard2>(scene, l, 2, cards),
                  slot<game::SlotCard3>(scene, l, 3, cards), slot<game::SlotCard4>(scene, l, 4, cards),
                  slot<game::SlotCard5>(scene, l, 5, cards)};
    hint.heading = scene.find("SlotsHeading")->require<host::Text>();
    hint.empty_picture = {std::string(kEmptyCard)};
    hint.empty_text = kit::ui(scene, "team.slots_empty");
    hint.team_text = kit::ui(scene, "team.slots");
}

// The gift slots: world objects, touched.
struct GiftSlots {
    GameObject* slot[2] = {};
};

GiftSlots gift_slots(Scene& scene, const TeamLayout& l) {
    GiftSlots slots;
    const float x[] = {l.gift_slot1_x, l.gift_slot2_x};
    for (int j = 0; j < 2; ++j)
        slots.slot[j] =
            &touchable(scene, "GiftSlot" + std::to_string(j + 1), std::string(kEmptyGift),
                       kit::world_at(scene, x[j], l.gift_slot_y), l.gift_slot_size, l.gift_slot_size, 0);
    return slots;
}

// The gift panel, with its title and its close sign, which ride on it.
GameObject& gift_panel(Scene& scene, const TeamLayout& l) {
    const float k = kit::units_per_px(scene);
    const float w = l.panel_size.x, h = l.panel_size.y;
    GameObject& panel = kit::sprite(scene, "GiftPanel", "panel",
                                    kit::world_at(scene, l.panel_at.x, l.panel_at.y), {w * k, h * k, 0}, 10);
    world_text(scene, "GiftPanelTitle", kit::ui(scene, "team.pick_gift"), {-0.9f, (h / 2 - 62) * k, 0},
               kit::kSmallPx, kit::kGold, &panel);
    GameObject& close = touchable(scene, "CloseGift", "button", {(w / 2 - 140) * k, (h / 2 - 72) * k, 0}, 220,
                                  110, 12, &panel);
    world_text(scene, "CloseGiftText", kit::ui(scene, "team.close"), {}, kit::kReadPx, kit::kDarkInk, &close);
    close.add<game::CloseGift>().PanelGift = panel;
    add_key_shortcut(close);  // Escape closes the panel first
    return panel;
}

// The panel's ten gifts in two rows of five, each captioned; gifts 5 and 6 cannot be chosen.
std::vector<GameObject*> panel_gifts(Scene& scene, const TeamLayout& l, GameObject& panel) {
    const float k = kit::units_per_px(scene);
    const float px = l.panel_gift_size;
    std::vector<GameObject*> gifts;
    for (int n = 1; n <= 10; ++n) {
        const int col = (n - 1) % 5, row = (n - 1) / 5;
        const Vec3 at{(col - 2) * 135 * k, (row == 0 ? 80 : -105) * k, 0};
        GameObject& g =
            touchable(scene, "PanelGift" + std::to_string(n), picture_of_gift(n), at, px, px, 12, &panel);
        const bool choosable = n != 5 && n != 6;
        if (!choosable) g.require<host::Sprite>().color = kit::kDimmed;
        world_text(scene, "PanelGift" + std::to_string(n) + "Caption", gift_caption(scene, n),
                   {0, -(px / 2 + 40) * k, 0}, kit::kSmallPx, kit::kInk, &g);
        gifts.push_back(&g);
    }
    return gifts;
}

// A panel gift's press puts it in the slot that opened the panel; a slot's touch opens the panel.
void gift_choice(GameObject& panel, const std::vector<GameObject*>& gifts, const GiftSlots& slots) {
    for (int n = 1; n <= 10; ++n) {
        auto& pg = gifts[n - 1]->add<game::PanelGift>();
        pg.Panel = panel;
        pg.GiftSlot1 = *slots.slot[0];
        pg.GiftSlot2 = *slots.slot[1];
        Picture* pictures[] = {&pg.Gift1, &pg.Gift2, &pg.Gift3, &pg.Gift4, &pg.Gift5,
                               &pg.Gift6, &pg.Gift7, &pg.Gift8, &pg.Gift9, &pg.Gift10};
        host::Ref<GameObject>* objects[] = {&pg.Gift1Obj, &pg.Gift2Obj, &pg.Gift3Obj, &pg.Gift4Obj,
                                            &pg.Gift5Obj, &pg.Gift6Obj, &pg.Gift7Obj, &pg.Gift8Obj,
                                            &pg.Gift9Obj, &pg.Gift10Obj};
        for (int m = 1; m <= 10; ++m) {
            *pictures[m - 1] = {picture_of_gift(m)};
            *objects[m - 1] = *gifts[m - 1];
        }
        pg.GiftNumber = n;
    }
    for (int j = 0; j < 2; ++j) {
        auto& cg = slots.slot[j]->add<game::ChooseGift>();
        cg.GiftPanel = panel;
        cg.Giftslot1 = *slots.slot[0];
        cg.Giftslot2 = *slots.slot[1];
        cg.SlotNumber = j + 1;
        cg.OriginalPic = {std::string(kEmptyGift)};
        for (int m = 1; m <= 10; ++m) cg.GiftObj(m) = *gifts[m - 1];
    }
}

// What the chosen stage sends, on a plate where the gift panel opens (hidden while it is open),
// with the defeat panels' advice under it, and the marks on the cards that beat it.
void stage_preview(Scene& scene, const TeamLayout& l, const Refs& cards, GameObject& gift_panel) {
    const int32_t stage = scene.game().storage().get_int("NumberOfStage");
    const StageRoster roster = make_stage_roster(scene, make_lane_effects(scene), stage);
    constexpr float kWidth = 720, kHeight = 480;
    GameObject& holder = kit::widget(scene, "StagePreviewHolder", kit::kTopLeft,
                                     {l.panel_at.x, l.panel_at.y, 0}, {kWidth, kHeight, 0});
    auto& way = scene.create("StagePreviewWay").add<GiveWay>();
    way.piece = holder;
    way.panel = gift_panel;
    GameObject& plate = kit::widget(scene, "StagePreview", kit::kCentre, {}, {kWidth, kHeight, 0}, &holder);
    GameObject& ground =
        kit::picture(scene, "StagePreviewPlate", "panel", kit::kCentre, {}, {}, false, &plate);
    ground.require<host::Widget>().stretch = true;
    ground.require<host::Image>().color = {255, 255, 255, 240};
    kit::text_box(scene, "StagePreviewHeading", kit::ui(scene, "team.stage_sends"), kit::kTop, {0, 64, 0},
                  {kWidth - 80, 56, 0}, kit::kSmallPx, kit::kGold, 1, &plate)
        .bold = true;
    PreviewLook look;
    look.entry_width = 300;
    look.picture = 120;
    look.icon = 56;
    look.name_px = kit::kSmallPx;
    look.name_height = 100;
    look.entries_y = -28;
    look.fit_width = false;
    StagePreview& preview = content::stage_preview(scene, "StagePreview", plate, roster, look);

    // The defeat panels' advice, from the same roster: the Guardians it names are the ones marked.
    host::Text& advice = kit::text_box(scene, "StagePreviewTip", "", kit::kBottom, {0, -94, 0},
                                       {kWidth - 60, 164, 0}, kit::kReadPx, kit::kInk, 1, &plate);
    advice.wrap = true;
    auto& tip = scene.create("StageTip").add<DefeatTip>();
    tip.stages = roster.stages;
    tip.guardians = roster.guardians;
    tip.names = {"guardians.skull", "guardians.zet", "guardians.novil", "guardians.alexis"};
    tip.labels = {advice.object()};
    tip.update();  // written now, so that the page's texts are known before it opens

    for (int n = 1; n <= 4; ++n) {
        GameObject& mark =
            kit::picture(scene, "Card" + std::to_string(n) + "Counter", "card_counter", kit::kCentre, {},
                         l.card_size + Vec3{20, 24, 0}, false, cards[n - 1].object());
        mark.set_active(false);
        preview.marks.emplace_back(mark);
    }
    preview.show();
}

// Confirm: saves the team and goes through the loading scene to the battle, keeping it as the last
// team; beside it, once a team has been confirmed, the button that sets that team up again.
void confirm_button(Scene& scene, const TeamLayout& l, const GiftSlots& slots) {
    GameObject& confirm = kit::button(scene, "Confirm", kit::ui(scene, "team.confirm"), kit::kBottomRight,
                                      l.confirm_at, l.confirm_size);
    auto& battle = confirm.add<game::Battle>();
    battle.GiftSlot1 = *slots.slot[0];
    battle.GiftSlot2 = *slots.slot[1];
    battle.fireSet2 = "fire x2";
    battle.waterSet2 = "water x2";
    battle.earthSet2 = "earth x2";
    battle.windSet2 = "wind x2";
    auto& keep = confirm.add<game::KeepLastTeam>();
    keep.GiftSlot1 = *slots.slot[0];
    keep.GiftSlot2 = *slots.slot[1];

    const Vec3 last_at{l.confirm_at.x - l.confirm_size.x / 2 - 20 - l.last_team_size.x / 2, l.confirm_at.y,
                       0};
    GameObject& last = kit::button(scene, "LastTeamButton", kit::ui(scene, "team.last_team"),
                                   kit::kBottomRight, last_at, l.last_team_size);
    auto& restore = last.add<game::RestoreLastTeam>();
    restore.GiftSlot1 = *slots.slot[0];
    restore.GiftSlot2 = *slots.slot[1];
    restore.CloseGift = scene.find_any("CloseGift");
}
}  // namespace

void build_team_selected(Scene& scene) {
    const TeamLayout l = team_layout(scene);
    grounds(scene, l);
    map_sign(scene);
    headings(scene, l);
    const Refs cards = inventory(scene, l);
    team_slots(scene, l, cards);
    const GiftSlots slots = gift_slots(scene, l);
    // Hidden until a gift slot opens it.
    GameObject& panel = gift_panel(scene, l);
    gift_choice(panel, panel_gifts(scene, l, panel), slots);
    panel.set_active(false);
    stage_preview(scene, l, cards, panel);
    confirm_button(scene, l, slots);
}

}  // namespace content
