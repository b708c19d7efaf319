// A small team selection scene built in code: five slots, four inventory cards, and (on request)
// the two gift slots with their panel. Shared by the tests of the team selection behaviours.
#pragma once

#include <array>
#include <string>

#include "host/engine.h"
#include "host/widgets.h"
#include "meta/choose_gift.h"
#include "meta/close_gift.h"
#include "meta/inventory_card.h"
#include "meta/panel_gift.h"
#include "meta/slot_card.h"
#include "meta/slot_card2.h"
#include "meta/slot_card3.h"
#include "meta/slot_card4.h"
#include "meta/slot_card5.h"

namespace teamtest {

// Tests compare pictures by name, so these names need only differ from each other and from the
// placeholder names used in the tests.
inline const host::Picture kEmptySlot{"slot_empty"};
inline host::Picture card_picture(int n) {
    return {"card" + std::to_string(n)};
}
inline const host::Picture kEmptyGift{"gift_empty"};
inline host::Picture gift_picture(int n) {
    return {"gift" + std::to_string(n)};
}

// Builds the scene in its constructor and keeps pointers to the objects, so tests can reach them
// by number. The pointers belong to this one scene: after another scene is loaded, build a new
// TeamScene. The engine is held by reference and must outlive it. The caller runs the first step,
// which leaves room to call add_gifts() before it.
struct TeamScene {
    host::Engine& engine;
    host::Scene& scene;
    std::array<host::GameObject*, 5> slots{};
    std::array<host::GameObject*, 4> cards{};
    host::GameObject* panel = nullptr;
    std::array<host::GameObject*, 2> gift_slots{};
    std::array<host::GameObject*, 10> panel_gifts{};
    host::GameObject* close = nullptr;

    // All slot and card objects are made first and their behaviours are added afterwards, because
    // each behaviour is given pointers to all four cards.
    explicit TeamScene(host::Engine& e) : engine(e), scene(e.replace_scene("Teamselected")) {
        for (int k = 1; k <= 5; ++k) {
            host::GameObject& o = scene.create("Slot" + std::to_string(k));
            o.add<host::Widget>();
            // Not the empty picture, so a test can see whether a slot sets that picture itself
            // when it starts.
            o.add<host::Image>().sprite = {"unset"};
            slots[k - 1] = &o;
        }
        for (int n = 1; n <= 4; ++n) {
            host::GameObject& o = scene.create("Card" + std::to_string(n));
            o.add<host::Widget>();
            o.add<host::Image>().sprite = card_picture(n);
            cards[n - 1] = &o;
        }
        add_slot<game::SlotCard>(1);
        add_slot<game::SlotCard2>(2);
        add_slot<game::SlotCard3>(3);
        add_slot<game::SlotCard4>(4);
        add_slot<game::SlotCard5>(5);
        // Each card gets the pictures of all four cards and the full card list. Only NoCard
        // decides which card it stands for.
        for (int n = 1; n <= 4; ++n) {
            auto& c = cards[n - 1]->add<game::InventoryCard>();
            c.C1pic = card_picture(1);
            c.C2pic = card_picture(2);
            c.C3pic = card_picture(3);
            c.C4pic = card_picture(4);
            c.NoCard = n;
            for (auto* card : cards) c.Card.emplace_back(card);
            c.OriginpiC = kEmptySlot;
        }
    }

    // Works for each of the five slot classes because they share the field names OriginPic and
    // CarD. The cards must exist by now, or null pointers would be copied into the list.
    template <class Slot>
    void add_slot(int k) {
        auto& s = slots[k - 1]->add<Slot>();
        s.OriginPic = kEmptySlot;
        for (auto* card : cards) s.CarD.emplace_back(card);
    }

    // The gift slots are world objects that take touches; the panel's gifts are its children.
    void add_gifts() {
        panel = &scene.create("GiftPanel");
        // The panel starts closed. Its gifts keep their own active flags on, so they show as soon
        // as a slot opens the panel.
        panel->set_active(false);
        for (int j = 1; j <= 2; ++j) {
            gift_slots[j - 1] = &scene.create("GiftSlot" + std::to_string(j));
            // Gift slots use a Sprite, whereas the card slots use an Image, so gift_slot_picture()
            // has to read a different component from slot().
            gift_slots[j - 1]->add<host::Sprite>().sprite = kEmptyGift;
        }
        for (int n = 1; n <= 10; ++n)
            panel_gifts[n - 1] = &scene.create("PanelGift" + std::to_string(n), panel);
        close = &scene.create("CloseGift", panel);
        close->add<game::CloseGift>().PanelGift = panel;
        // A second loop over the slots, because each one needs both slots, the panel and all ten
        // gifts to exist already.
        for (int j = 1; j <= 2; ++j) {
            auto& g = gift_slots[j - 1]->add<game::ChooseGift>();
            g.GiftPanel = panel;
            g.Giftslot1 = gift_slots[0];
            g.Giftslot2 = gift_slots[1];
            g.SlotNumber = j;
            g.OriginalPic = kEmptyGift;
            for (int n = 1; n <= 10; ++n) g.GiftObj(n) = panel_gifts[n - 1];
        }
        // Every gift knows all ten pictures and objects, and GiftNumber alone tells which one it
        // is.
        for (int n = 1; n <= 10; ++n) {
            auto& p = panel_gifts[n - 1]->add<game::PanelGift>();
            p.Panel = panel;
            p.GiftSlot1 = gift_slots[0];
            p.GiftSlot2 = gift_slots[1];
            // The fields are numbered one by one, so these arrays of pointers let a loop fill
            // them. For i = 3 it writes "gift3" into Gift3 and panel_gifts[2] into Gift3Obj.
            host::Picture* pictures[] = {&p.Gift1, &p.Gift2, &p.Gift3, &p.Gift4, &p.Gift5,
                                         &p.Gift6, &p.Gift7, &p.Gift8, &p.Gift9, &p.Gift10};
            host::Ref<host::GameObject>* objects[] = {&p.Gift1Obj, &p.Gift2Obj, &p.Gift3Obj, &p.Gift4Obj,
                                                      &p.Gift5Obj, &p.Gift6Obj, &p.Gift7Obj, &p.Gift8Obj,
                                                      &p.Gift9Obj, &p.Gift10Obj};
            for (int i = 1; i <= 10; ++i) {
                *pictures[i - 1] = gift_picture(i);
                *objects[i - 1] = panel_gifts[i - 1];
            }
            p.GiftNumber = n;
        }
    }

    // Card number, flag and picture of slot k, read through the slot's own class.
    struct SlotState {
        int No;
        bool isfull;
        std::string picture;
    };
    // Returns a copy, so a SlotState read before a press does not change with it. k must be 1 to
    // 5: it indexes the array before the switch, whose default branch stands for slot 5.
    SlotState slot(int k) const {
        host::GameObject& o = *slots[k - 1];
        const std::string pic = o.get<host::Image>()->sprite.name;
        switch (k) {
            case 1:
                return {o.get<game::SlotCard>()->No, o.get<game::SlotCard>()->isfull, pic};
            case 2:
                return {o.get<game::SlotCard2>()->No, o.get<game::SlotCard2>()->isfull, pic};
            case 3:
                return {o.get<game::SlotCard3>()->No, o.get<game::SlotCard3>()->isfull, pic};
            case 4:
                return {o.get<game::SlotCard4>()->No, o.get<game::SlotCard4>()->isfull, pic};
            default:
                return {o.get<game::SlotCard5>()->No, o.get<game::SlotCard5>()->isfull, pic};
        }
    }
    // Writes slot k's fields as if it held card n (the scene's set-up may start a slot filled).
    void put(int k, int n, bool isfull = true) {
        host::GameObject& o = *slots[k - 1];
        // A generic lambda, because each slot class is a type of its own and the pointer type
        // differs from case to case.
        auto set = [&](auto* s) {
            s->No = n;
            s->isfull = isfull;
        };
        switch (k) {
            case 1:
                set(o.get<game::SlotCard>());
                break;
            case 2:
                set(o.get<game::SlotCard2>());
                break;
            case 3:
                set(o.get<game::SlotCard3>());
                break;
            case 4:
                set(o.get<game::SlotCard4>());
                break;
            default:
                set(o.get<game::SlotCard5>());
                break;
        }
        // Only a real card number changes the picture and takes the card out of the inventory.
        // With put(3, 0, true) the slot is flagged full but keeps its picture, a state that
        // several tests need. No step is run here.
        if (n >= 1 && n <= 4) {
            o.get<host::Image>()->sprite = card_picture(n);
            cards[n - 1]->set_active(false);
        }
    }

    // Queues the input and runs one step, in which it is handled, so the effects are in place on
    // return.
    void press(host::GameObject& o) {
        engine.queue_press(o);
        engine.step();
    }
    // Separate from press() because the behaviours tell the two apart: cards and card slots are
    // filled and emptied by presses, while gift slots, gifts and the close control answer to
    // touches.
    void touch(host::GameObject& o) {
        engine.queue_touch(o);
        engine.step();
    }
    void press_card(int n) { press(*cards[n - 1]); }
    void press_slot(int k) { press(*slots[k - 1]); }
    // Valid only after add_gifts(), since the pointers are null until then. It returns a reference
    // that can be written to, so tests can set fields such as SlotNumber directly.
    game::ChooseGift& gift_slot(int j) const { return *gift_slots[j - 1]->get<game::ChooseGift>(); }
    std::string gift_slot_picture(int j) const { return gift_slots[j - 1]->get<host::Sprite>()->sprite.name; }
};

}  // namespace teamtest
