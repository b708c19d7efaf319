// team_scene.cpp: the team selection, the scene "Teamselected". The left half is canvas widgets
// that act on a press: the inventory of four cards above the five team slots. The right half is
// world objects that act on a touch: the two gift slots and the gift panel, which opens over the
// right half only, where no widget lies over it (widgets are drawn over the world and take taps
// first). The confirm button saves the team and goes through the loading scene to the battle; the
// map sign goes straight back to the stage map.
#include <string>
#include <vector>

#include "content/card_pictures.h"
#include "content/key_shortcut.h"
#include "content/menu_kit.h"
#include "content/scenes.h"
#include "host/physics.h"
#include "host/widgets.h"
#include "meta/battle.h"
#include "meta/choose_gift.h"
#include "meta/close_gift.h"
#include "meta/inventory_card.h"
#include "meta/panel_gift.h"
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
    // Two short lines, Thai over English: a line of both would not fit the panel's columns.
    if (n == 5 || n == 6) return kit::ui(scene, "team.gift_locked");
    return kit::ui(scene, kGiftPictures[n - 1] == kBurstGift ? "team.gift_burst" : "team.gift_heal");
}

constexpr Vec3 kCardSize{170, 212, 0};
constexpr float kColumnStep = 195;
constexpr float kSlotFirstX = 185;
constexpr float kCardFirstX = kSlotFirstX + kColumnStep / 2;
constexpr float kCardY = 330;
constexpr float kSlotY = 730;

// Gift slots and panel, in canvas terms.
constexpr float kGiftSlotY = 290;
constexpr float kGiftSlotX[] = {1370, 1660};
constexpr float kGiftSlotPx = 180;
constexpr float kPanelX = 1515, kPanelY = 665;  // clear of the gift slots above
constexpr float kPanelW = 770, kPanelH = 539;   // the panel picture's 600:420
constexpr float kGiftPx = 100;

GameObject& card_widget(Scene& scene, const std::string& name, const std::string& picture, float x, float y) {
    return kit::picture(scene, name, picture, kit::kTopLeft, {x, y, 0}, kCardSize, true);
}

void caption(Scene& scene, const std::string& name, GameObject& card, const std::string& text, float below,
             float px) {
    GameObject& o = kit::widget(scene, name, kit::kBottom, {0, below, 0}, {220, 40, 0}, &card);
    auto& t = o.add<host::Text>();
    t.text = text;
    t.size = px;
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
    t.size = px * kit::units_per_px(scene);
    t.bold = true;
    t.color = color;
    return o;
}

template <class Slot>
void slot(Scene& scene, int k, const Refs& cards) {
    GameObject& o = card_widget(scene, "Slot" + std::to_string(k), std::string(kEmptyCard),
                                kSlotFirstX + (k - 1) * kColumnStep, kSlotY);
    auto& s = o.add<Slot>();
    s.OriginPic = {std::string(kEmptyCard)};
    s.CarD = cards;
    caption(scene, "Slot" + std::to_string(k) + "Caption", o,
            k == 5 ? kit::ui(scene, "team.extra") : std::to_string(k), 28, 28);
}
}  // namespace

void build_team_selected(Scene& scene) {
    GameObject& backdrop = kit::backdrop(scene, "bg_hub");
    backdrop.require<host::Sprite>().color = {90, 95, 130, 255};
    kit::menu_music(scene);
    const float k = kit::units_per_px(scene);
    // Dark grounds for the two halves: a canvas veil under the cards, a world one under the gift
    // slots (a widget there would hide the world objects and take their taps).
    kit::picture(scene, "TeamVeil", "panel", kit::kTopLeft, {575, 555, 0}, {1110, 860, 0}, false)
        .require<host::Image>()
        .color = {255, 255, 255, 235};
    kit::sprite(scene, "GiftVeil", "panel", kit::world_at(scene, kPanelX, 260), {700 * k, 270 * k, 0}, -50);

    // The map sign: an inventory card with no card number, whose touch loads the stage map. Built
    // before the gift panel, so that Escape closes an open panel before it leaves the scene (the
    // key goes to the last built first).
    GameObject& back = touchable(scene, "MapSign", "button", kit::world_at(scene, 150, 62), 240, 76, 20);
    world_text(scene, "MapSignText", kit::ui(scene, "team.back_to_map"), {}, 28, kit::kDarkInk, &back);
    back.add<game::InventoryCard>().NoCard = 0;
    add_key_shortcut(back);

    GameObject& heading =
        kit::picture(scene, "TeamTitle", "panel", kit::kTop, {0, 62, 0}, {560, 96, 0}, false);
    heading.require<host::Image>().color = {255, 255, 255, 235};
    kit::label(scene, "TeamTitleText", heading, kit::ui(scene, "team.title"), 42, kit::kGold, true);
    kit::text_box(scene, "InventoryHeading", kit::ui(scene, "team.cards"), kit::kTopLeft, {575, 204, 0},
                  {900, 50, 0}, 34, kit::kGold)
        .bold = true;
    kit::text_box(scene, "SlotsHeading", kit::ui(scene, "team.slots"), kit::kTopLeft, {575, 585, 0},
                  {900, 50, 0}, 34, kit::kGold)
        .bold = true;
    // Over the world's gift veil, so placed from the canvas's centre like the world is.
    kit::text_box(scene, "GiftsHeading", kit::ui(scene, "team.gifts"), kit::kTop, {kPanelX - 960, 160, 0},
                  {700, 50, 0}, 34, kit::kGold)
        .bold = true;

    // ---- the inventory: card n is "Card" n ----
    Refs cards;
    std::vector<GameObject*> card_objects;
    for (int n = 1; n <= 4; ++n) {
        GameObject& c = card_widget(scene, "Card" + std::to_string(n), picture_of_card(n),
                                    kCardFirstX + (n - 1) * kColumnStep, kCardY);
        cards.emplace_back(c);
        card_objects.push_back(&c);
        caption(scene, "Card" + std::to_string(n) + "Name", c,
                kit::ui(scene, "team.card" + std::to_string(n)), 28, 28);
        caption(scene, "Card" + std::to_string(n) + "Element", c,
                kit::ui(scene, "team.card" + std::to_string(n) + "_line"), 66, 28);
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

    // ---- the five team slots ----
    slot<game::SlotCard>(scene, 1, cards);
    slot<game::SlotCard2>(scene, 2, cards);
    slot<game::SlotCard3>(scene, 3, cards);
    slot<game::SlotCard4>(scene, 4, cards);
    slot<game::SlotCard5>(scene, 5, cards);

    // ---- the gift slots (world objects, touched) ----
    GameObject* gift_slots[2];
    for (int j = 0; j < 2; ++j) {
        const std::string name = "GiftSlot" + std::to_string(j + 1);
        gift_slots[j] =
            &touchable(scene, name, std::string(kEmptyGift), kit::world_at(scene, kGiftSlotX[j], kGiftSlotY),
                       kGiftSlotPx, kGiftSlotPx, 0);
    }

    // ---- the gift panel: hidden until a gift slot opens it; its gifts and close sign ride on it ----
    GameObject& panel = kit::sprite(scene, "GiftPanel", "panel", kit::world_at(scene, kPanelX, kPanelY),
                                    {kPanelW * k, kPanelH * k, 0}, 10);
    world_text(scene, "GiftPanelTitle", kit::ui(scene, "team.pick_gift"), {-0.9f, (kPanelH / 2 - 62) * k, 0},
               30, kit::kGold, &panel);
    GameObject& close = touchable(scene, "CloseGift", "button",
                                  {(kPanelW / 2 - 130) * k, (kPanelH / 2 - 62) * k, 0}, 190, 64, 12, &panel);
    world_text(scene, "CloseGiftText", kit::ui(scene, "team.close"), {}, 28, kit::kDarkInk, &close);
    close.add<game::CloseGift>().PanelGift = panel;
    add_key_shortcut(close);  // Escape closes the panel first

    GameObject* panel_gifts[10];
    for (int n = 1; n <= 10; ++n) {
        const int col = (n - 1) % 5, row = (n - 1) / 5;
        const Vec3 at{(col - 2) * 135 * k, (row == 0 ? 100 : -90) * k, 0};
        GameObject& g = touchable(scene, "PanelGift" + std::to_string(n), picture_of_gift(n), at, kGiftPx,
                                  kGiftPx, 12, &panel);
        const bool choosable = n != 5 && n != 6;
        if (!choosable) g.require<host::Sprite>().color = kit::kDimmed;
        world_text(scene, "PanelGift" + std::to_string(n) + "Caption", gift_caption(scene, n),
                   {0, -(kGiftPx / 2 + 40) * k, 0}, 28, kit::kInk, &g);
        panel_gifts[n - 1] = &g;
    }
    for (int n = 1; n <= 10; ++n) {
        auto& pg = panel_gifts[n - 1]->add<game::PanelGift>();
        pg.Panel = panel;
        pg.GiftSlot1 = *gift_slots[0];
        pg.GiftSlot2 = *gift_slots[1];
        Picture* pictures[] = {&pg.Gift1, &pg.Gift2, &pg.Gift3, &pg.Gift4, &pg.Gift5,
                               &pg.Gift6, &pg.Gift7, &pg.Gift8, &pg.Gift9, &pg.Gift10};
        host::Ref<GameObject>* objects[] = {&pg.Gift1Obj, &pg.Gift2Obj, &pg.Gift3Obj, &pg.Gift4Obj,
                                            &pg.Gift5Obj, &pg.Gift6Obj, &pg.Gift7Obj, &pg.Gift8Obj,
                                            &pg.Gift9Obj, &pg.Gift10Obj};
        for (int m = 1; m <= 10; ++m) {
            *pictures[m - 1] = {picture_of_gift(m)};
            *objects[m - 1] = *panel_gifts[m - 1];
        }
        pg.GiftNumber = n;
    }
    for (int j = 0; j < 2; ++j) {
        auto& cg = gift_slots[j]->add<game::ChooseGift>();
        cg.GiftPanel = panel;
        cg.Giftslot1 = *gift_slots[0];
        cg.Giftslot2 = *gift_slots[1];
        cg.SlotNumber = j + 1;
        cg.OriginalPic = {std::string(kEmptyGift)};
        for (int m = 1; m <= 10; ++m) cg.GiftObj(m) = *panel_gifts[m - 1];
    }
    panel.set_active(false);

    // ---- confirm, and the way back to the map ----
    GameObject& confirm = kit::button(scene, "Confirm", kit::ui(scene, "team.confirm"), kit::kBottomRight,
                                      {-230, -80, 0}, {380, 116, 0});
    auto& battle = confirm.add<game::Battle>();
    battle.GiftSlot1 = *gift_slots[0];
    battle.GiftSlot2 = *gift_slots[1];
    battle.fireSet2 = "fire x2";
    battle.waterSet2 = "water x2";
    battle.earthSet2 = "earth x2";
    battle.windSet2 = "wind x2";
}

}  // namespace content
