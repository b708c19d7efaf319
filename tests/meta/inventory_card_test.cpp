// Tests of the card inventory: cards fill slots 1 to 4 in order, never slot 5.
#include <gtest/gtest.h>

#include <vector>

#include "team_scene.h"

namespace {

using teamtest::TeamScene;

// Scene 4 is registered because touching a card loads it. The first step lets the slots start and
// show the empty picture, which the rules for free slots depend on.
struct InventoryCardTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    TeamScene t{engine};
    void SetUp() override {
        engine.add_scene(4, "StageMap", [](host::Scene&) {});
        engine.step();
    }
};

TEST_F(InventoryCardTest, CardsFillTheFirstFreeSlotsInOrder) {
    t.press_card(3);
    t.press_card(1);
    t.press_card(4);
    // Indexed by slot, not by card: slot 1 gets card 3, slot 2 card 1 and slot 3 card 4. A 0
    // stands for a slot that stays empty.
    const int expected[] = {3, 1, 4, 0, 0};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t.slot(k).No, expected[k - 1]);
        EXPECT_EQ(t.slot(k).isfull, expected[k - 1] != 0);
        EXPECT_EQ(t.slot(k).picture,
                  expected[k - 1] ? teamtest::card_picture(expected[k - 1]).name : teamtest::kEmptySlot.name);
    }
    EXPECT_FALSE(t.cards[2]->active_self());
    EXPECT_FALSE(t.cards[0]->active_self());
    EXPECT_FALSE(t.cards[3]->active_self());
    EXPECT_TRUE(t.cards[1]->active_self());
    EXPECT_EQ(engine.log().game_lines(), (std::vector<std::string>{"OK3", "OK1", "OK4"}));
}

TEST_F(InventoryCardTest, AllFourCardsFillSlotsOneToFourAndSlotFiveStaysEmpty) {
    for (int n : {2, 4, 1, 3}) t.press_card(n);
    const int expected[] = {2, 4, 1, 3};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(t.slot(k).No, expected[k - 1]) << "slot " << k;
    EXPECT_EQ(t.slot(5).No, 0);
    EXPECT_FALSE(t.slot(5).isfull);
    EXPECT_EQ(t.slot(5).picture, teamtest::kEmptySlot.name);
}

TEST_F(InventoryCardTest, WithSlotsOneToFourFullACardOnlyWritesItsLogLine) {
    // With card number 0, put() writes only the number and the flag, so these slots count as full
    // while the inventory keeps all its cards.
    for (int k = 1; k <= 4; ++k) t.put(k, 0, true);  // full from the scene's set-up, no card
    t.press_card(2);
    EXPECT_EQ(engine.log().game_lines(), (std::vector<std::string>{"OK2"}));
    EXPECT_TRUE(t.cards[1]->active_self());
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(t.slot(k).No, 0) << "slot " << k;
    EXPECT_FALSE(t.slot(5).isfull);
}

TEST_F(InventoryCardTest, AnEmptiedSlotInAFullRowTakesTheNextCard) {
    for (int n : {1, 2, 3, 4}) t.press_card(n);
    // Only slot 2 becomes free, between full neighbours. The next card must go there and not spill
    // over into slot 5.
    t.press_slot(2);
    ASSERT_TRUE(t.cards[1]->active_self());
    t.press_card(2);
    EXPECT_EQ(t.slot(2).No, 2);
    EXPECT_TRUE(t.slot(2).isfull);
    EXPECT_FALSE(t.cards[1]->active_self());
    EXPECT_EQ(t.slot(5).No, 0);
}

TEST_F(InventoryCardTest, ASlotFlaggedFullButShowingTheEmptyPictureIsFreedByTheSlotBeforeIt) {
    // Both slots are flagged full but still show the empty picture from the first step. When a
    // slot takes a card, it clears the flag of the next slot if that one shows the empty picture,
    // so the row opens up one slot at a time.
    t.put(2, 0, true);
    t.put(3, 0, true);
    t.press_card(4);  // slot 1; slot 2 shows the empty picture, so it counts as free again
    EXPECT_FALSE(t.slot(2).isfull);
    EXPECT_TRUE(t.slot(3).isfull);
    t.press_card(1);  // slot 2, which frees slot 3 in turn
    t.press_card(2);
    EXPECT_EQ(t.slot(1).No, 4);
    EXPECT_EQ(t.slot(2).No, 1);
    EXPECT_EQ(t.slot(3).No, 2);
}

TEST_F(InventoryCardTest, AFlaggedSlotAfterOneShowingACardStaysFull) {
    t.press_card(1);
    t.put(3, 0, true);
    // slots[2] is slot 3. put() with card number 0 left the empty picture there, so another one is
    // set to keep the slot from being freed.
    t.slots[2]->get<host::Image>()->sprite = {"decorated"};
    t.press_card(2);  // slot 2; slot 3 does not show the empty picture
    EXPECT_TRUE(t.slot(3).isfull);
    t.press_card(3);
    EXPECT_EQ(t.slot(3).No, 0);
    // Slot 3 is still full, so card 3 passes over it and lands in slot 4.
    EXPECT_EQ(t.slot(4).No, 3);
}

TEST_F(InventoryCardTest, ACardWithoutACardNumberDoesNothing) {
    // Card numbers run from 1 to 4, so these values lie just below, just above and well below that
    // range. The same card object is reused, and such a press does not even write the log line.
    for (int number : {0, 5, -2}) {
        t.cards[0]->get<game::InventoryCard>()->NoCard = number;
        t.press_card(1);
    }
    EXPECT_TRUE(engine.log().game_lines().empty());
    EXPECT_TRUE(t.cards[0]->active_self());
    EXPECT_EQ(t.slot(1).No, 0);
}

TEST_F(InventoryCardTest, TouchingACardGoesStraightToTheStageMap) {
    // A touch is a different input from a press: a press puts the card into a slot, while a touch
    // loads the scene with index 4.
    t.touch(*t.cards[2]);
    EXPECT_EQ(engine.scene().index(), 4);
}

}  // namespace
