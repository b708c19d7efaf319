// Tests of the five team slots: set-up and emptying a slot by pressing it.
#include <gtest/gtest.h>

#include "team_scene.h"

namespace {

using teamtest::TeamScene;

// Holds no scene of its own: the tests build a TeamScene themselves, some of them a new one for
// each case.
struct SlotCardTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
};

TEST_F(SlotCardTest, EverySlotShowsTheEmptyPictureWhenTheSceneStarts) {
    TeamScene t(engine);
    engine.step();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        // TeamScene gives the slots the picture "unset", so the empty picture seen here must come
        // from the slots' own start.
        EXPECT_EQ(t.slot(k).picture, teamtest::kEmptySlot.name);
        EXPECT_EQ(t.slot(k).No, 0);
        EXPECT_FALSE(t.slot(k).isfull);
    }
}

TEST_F(SlotCardTest, PressingAFilledSlotReturnsItsCardToTheInventory) {
    struct Case {
        int slot, card;
    };
    // No card number equals its slot number, so a slot that returned the card of its own position
    // would fail. Slot 5 can be tested only through put(), since the inventory does not fill it.
    for (Case c : {Case{1, 4}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 2}}) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " card " << c.card);
        TeamScene t(engine);
        engine.step();
        t.put(c.slot, c.card);
        ASSERT_FALSE(t.cards[c.card - 1]->active_self());
        t.press_slot(c.slot);
        EXPECT_EQ(t.slot(c.slot).No, 0);
        EXPECT_FALSE(t.slot(c.slot).isfull);
        EXPECT_EQ(t.slot(c.slot).picture, teamtest::kEmptySlot.name);
        EXPECT_TRUE(t.cards[c.card - 1]->active_self());
        // The other slots are not touched.
        for (int k = 1; k <= 5; ++k)
            if (k != c.slot) {
                EXPECT_EQ(t.slot(k).No, 0) << "slot " << k;
            }
    }
}

TEST_F(SlotCardTest, PressingASlotWithoutACardNumberChangesNothing) {
    for (int number : {0, 5, -1}) {
        SCOPED_TRACE(number);
        TeamScene t(engine);
        engine.step();
        t.put(3, number, true);
        // A picture other than the empty one makes a wrong reset visible. Together with the flag
        // and the number it shows that the press left the whole slot alone.
        t.slots[2]->get<host::Image>()->sprite = {"something"};
        t.press_slot(3);
        EXPECT_EQ(t.slot(3).No, number);
        EXPECT_TRUE(t.slot(3).isfull);
        EXPECT_EQ(t.slot(3).picture, "something");
        for (auto* card : t.cards) EXPECT_TRUE(card->active_self());
    }
}

TEST_F(SlotCardTest, AShortCardArrayIsASetUpErrorNotACrash) {
    TeamScene t(engine);
    engine.step();
    t.put(2, 4);
    // Slot 2 holds card 4, which needs index 3, but its card list now ends at index 1. The press
    // therefore fails at the last step, after the slot has been emptied, and card 4 stays
    // inactive.
    t.slots[1]->get<game::SlotCard2>()->CarD.resize(2);
    t.press_slot(2);
    EXPECT_FALSE(engine.log().warnings().empty());
    // The steps before the missing element were done.
    EXPECT_EQ(t.slot(2).No, 0);
    EXPECT_FALSE(t.cards[3]->active_self());
}

}  // namespace
