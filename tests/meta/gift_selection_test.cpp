// Tests of the gift slots, the gift panel and its close control.
#include <gtest/gtest.h>

#include "team_scene.h"

namespace {

using teamtest::TeamScene;

// Members are built in the order they are declared: the engine needs the storage, and the scene
// needs the engine, so this order must stay. SetUp adds the gift objects to the finished scene and
// runs one step before a test sends its first touch.
struct GiftSelectionTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    TeamScene t{engine};
    void SetUp() override {
        t.add_gifts();
        engine.step();
    }
    // Slots and gifts are counted from 1 and the arrays from 0, so touch_gift(3) touches
    // panel_gifts[2]. Each call also runs one engine step, so the result can be checked right
    // after it.
    void touch_slot(int j) { t.touch(*t.gift_slots[j - 1]); }
    void touch_gift(int n) { t.touch(*t.panel_gifts[n - 1]); }
};

TEST_F(GiftSelectionTest, AChosenGiftGoesIntoTheSlotThatOpenedThePanel) {
    touch_slot(1);
    ASSERT_TRUE(t.panel->active_self());
    touch_gift(3);
    EXPECT_EQ(t.gift_slot(1).NowGiftNumber, 3);
    EXPECT_EQ(t.gift_slot_picture(1), teamtest::gift_picture(3).name);
    // active_self() reads the object's own flag, not that of its parent, so this shows that the
    // gift itself was taken out and not merely hidden along with the closed panel.
    EXPECT_FALSE(t.panel_gifts[2]->active_self());
    EXPECT_FALSE(t.panel->active_self());

    touch_slot(2);
    touch_gift(7);
    EXPECT_EQ(t.gift_slot(2).NowGiftNumber, 7);
    EXPECT_EQ(t.gift_slot_picture(2), teamtest::gift_picture(7).name);
    EXPECT_EQ(t.gift_slot(1).NowGiftNumber, 3);
    EXPECT_EQ(t.gift_slot_picture(1), teamtest::gift_picture(3).name);
}

TEST_F(GiftSelectionTest, TouchingAFilledSlotGivesItsGiftBack) {
    touch_slot(1);
    touch_gift(3);
    touch_slot(2);
    touch_gift(7);
    // Slot 1 still holds gift 3, so this one touch must do two things: empty the slot and put gift
    // 3 back, and open the panel for a new choice.
    touch_slot(1);
    EXPECT_TRUE(t.panel_gifts[2]->active_self());
    EXPECT_EQ(t.gift_slot(1).NowGiftNumber, 0);
    EXPECT_EQ(t.gift_slot_picture(1), teamtest::kEmptyGift.name);
    EXPECT_TRUE(t.panel->active_self());
    // Slot 2 keeps its gift, and gift 7 stays out of the panel.
    EXPECT_EQ(t.gift_slot(2).NowGiftNumber, 7);
    EXPECT_FALSE(t.panel_gifts[6]->active_self());
    // The panel is open for slot 1 now.
    touch_gift(4);
    EXPECT_EQ(t.gift_slot(1).NowGiftNumber, 4);
    EXPECT_EQ(t.gift_slot(2).NowGiftNumber, 7);
}

TEST_F(GiftSelectionTest, TheOpeningSlotIsWrittenIntoTheSelectableGiftsOnly) {
    touch_slot(2);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const auto* p = t.panel_gifts[n - 1]->get<game::PanelGift>();
        const bool selectable = n != 5 && n != 6;
        EXPECT_FALSE(p->FromSlot1);
        EXPECT_EQ(p->FromSlot2, selectable);
    }
    // Nothing was chosen and the panel was not closed, so the flags for slot 2 are still set here.
    // Opening from slot 1 has to clear them as well as set its own, or a gift would carry both
    // origins.
    touch_slot(1);
    for (int n : {1, 2, 3, 4, 7, 8, 9, 10}) {
        const auto* p = t.panel_gifts[n - 1]->get<game::PanelGift>();
        EXPECT_TRUE(p->FromSlot1) << n;
        EXPECT_FALSE(p->FromSlot2) << n;
    }
}

TEST_F(GiftSelectionTest, GiftsFiveAndSixCannotBeChosen) {
    for (int n : {5, 6}) {
        SCOPED_TRACE(n);
        touch_slot(1);
        // Even with the flags set by hand, these two do nothing.
        t.panel_gifts[n - 1]->get<game::PanelGift>()->FromSlot1 = true;
        touch_gift(n);
        EXPECT_TRUE(t.panel->active_self());
        EXPECT_TRUE(t.panel_gifts[n - 1]->active_self());
        EXPECT_EQ(t.gift_slot(1).NowGiftNumber, 0);
        EXPECT_EQ(t.gift_slot_picture(1), teamtest::kEmptyGift.name);
    }
}

TEST_F(GiftSelectionTest, APanelNotOpenedFromASlotChoosesNothing) {
    // Switching the panel on directly skips the slot touch that writes FromSlot1 or FromSlot2, so
    // gift 2 has no slot to go to and the panel stays as it is.
    t.panel->set_active(true);
    engine.step();
    touch_gift(2);
    EXPECT_TRUE(t.panel->active_self());
    EXPECT_TRUE(t.panel_gifts[1]->active_self());
    EXPECT_EQ(t.gift_slot(1).NowGiftNumber, 0);
    EXPECT_EQ(t.gift_slot(2).NowGiftNumber, 0);
}

TEST_F(GiftSelectionTest, SlotOneWinsWhenBothOriginFlagsAreSet) {
    touch_slot(1);
    auto* p = t.panel_gifts[7]->get<game::PanelGift>();
    // The touch on slot 1 set only FromSlot1. Adding the second flag by hand makes the choice
    // ambiguous, which shows the order in which the flags are tested.
    p->FromSlot2 = true;
    touch_gift(8);
    EXPECT_EQ(t.gift_slot(1).NowGiftNumber, 8);
    EXPECT_EQ(t.gift_slot(2).NowGiftNumber, 0);
}

TEST_F(GiftSelectionTest, ClosingThePanelChoosesNothing) {
    touch_slot(2);
    t.touch(*t.close);
    EXPECT_FALSE(t.panel->active_self());
    EXPECT_EQ(t.gift_slot(2).NowGiftNumber, 0);
    EXPECT_EQ(t.gift_slot_picture(2), teamtest::kEmptyGift.name);
    // The panel is closed here, but each gift's own flag must still be on, so that all ten show
    // again at the next opening.
    for (auto* g : t.panel_gifts) EXPECT_TRUE(g->active_self());
}

TEST_F(GiftSelectionTest, ClosingAfterTouchingAFilledSlotLeavesItEmpty) {
    touch_slot(1);
    touch_gift(9);
    // This second touch has already given gift 9 back, so closing neither restores the old choice
    // nor has anything left to undo.
    touch_slot(1);
    t.touch(*t.close);
    EXPECT_EQ(t.gift_slot(1).NowGiftNumber, 0);
    EXPECT_TRUE(t.panel_gifts[8]->active_self());
    EXPECT_FALSE(t.panel->active_self());
}

TEST_F(GiftSelectionTest, ASlotWithAnUnknownSlotNumberOnlyOpensThePanel) {
    // With a number other than 1 or 2 the slot neither gives its gift back nor marks its origin.
    // The gift number 2 set below makes a wrong reset to 0 visible.
    t.gift_slot(1).SlotNumber = 3;
    t.gift_slot(1).NowGiftNumber = 2;
    touch_slot(1);
    EXPECT_TRUE(t.panel->active_self());
    EXPECT_EQ(t.gift_slot(1).NowGiftNumber, 2);
    EXPECT_FALSE(t.panel_gifts[0]->get<game::PanelGift>()->FromSlot1);
    EXPECT_FALSE(t.panel_gifts[0]->get<game::PanelGift>()->FromSlot2);
}

}  // namespace
