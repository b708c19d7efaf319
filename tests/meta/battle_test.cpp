// Tests of the team confirmation: what is saved, what is left alone, the element markers, and
// the way to the battle through the loading scene.
#include "meta/battle.h"

#include <gtest/gtest.h>

#include "state/loading.h"
#include "team_scene.h"

namespace {

using teamtest::TeamScene;

// Tests here fill some slots of a small team page, confirm the team, and read back what the Battle
// component left in the store and in its own tallies. The members are built in declaration order,
// because the engine takes the storage and the team scene takes the engine. SetUp links the gift
// slots and the four marker texts, then runs one frame. Confirming through the engine ends in the
// loading scene, so a test that needs the component's fields calls its pressed() directly.
struct BattleTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    TeamScene t{engine};
    host::GameObject* confirm = nullptr;
    game::Battle* battle = nullptr;

    void SetUp() override {
        engine.add_scene(5, "Loading", [](host::Scene&) {});
        t.add_gifts();
        confirm = &t.scene.create("Confirm");
        confirm->add<host::Widget>();
        battle = &confirm->add<game::Battle>();
        battle->GiftSlot1 = t.gift_slots[0];
        battle->GiftSlot2 = t.gift_slots[1];
        battle->fireSet2 = "two fire";
        battle->waterSet2 = "two water";
        battle->earthSet2 = "two earth";
        battle->windSet2 = "two wind";
        engine.step();
        // Every flag starts as the opposite of what a confirmation should leave, so the last test
        // fails if even one of the six is not rewritten.
        game::Loading::SetFlags(engine.game(), true, false, true, true, true, true);
    }

    // Presses the confirm button; the frame ends with the loading scene in place.
    void confirm_team() {
        engine.queue_press(*confirm);
        engine.step();
    }
    // Asks whether the key exists, not what it holds, so a value written as 0 or as empty text
    // still counts as written.
    bool has(const std::string& key) { return storage.lookup(key).has_value(); }
};

TEST_F(BattleTest, SavesEveryFilledCardSlotAndLeavesEmptyOnesAlone) {
    storage.set_int("No5", 3);  // from an earlier team: slot 5 is empty now
    const int cards[] = {4, 3, 1, 2};
    for (int k = 1; k <= 4; ++k) t.put(k, cards[k - 1]);
    confirm_team();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(storage.get_int("No" + std::to_string(k)), cards[k - 1]) << k;
    EXPECT_EQ(storage.get_int("No5"), 3);
    // Cards 1 to 4 are of four different elements, so each tally stops at 1 and no marker is due.
    for (const char* marker : {"fireset2", "waterset2", "earthset2", "windset2"})
        EXPECT_FALSE(has(marker)) << marker;
    EXPECT_EQ(engine.scene().index(), 5);
}

TEST_F(BattleTest, CountsTheConfirmedCardsPerElement) {
    t.put(1, 1);
    t.put(2, 2);
    t.put(5, 2);
    battle->pressed();  // called directly so that the tallies can be read in this scene
    // Card 1 counts as earth and card 2 as wind, so slots 1, 2 and 5 give one earth and two wind.
    EXPECT_EQ(battle->earth, 1);
    EXPECT_EQ(battle->wind, 2);
    EXPECT_EQ(battle->water, 0);
    EXPECT_EQ(battle->fire, 0);
    EXPECT_EQ(battle->NumberCardSlot, 2);  // the last card saved
}

TEST_F(BattleTest, AStaleTeamKeyOfAnEmptySlotSurvives) {
    storage.set_int("No3", 3);
    storage.set_int("No4", 4);
    t.put(1, 1);
    t.put(2, 2);
    confirm_team();
    EXPECT_EQ(storage.get_int("No1"), 1);
    EXPECT_EQ(storage.get_int("No2"), 2);
    EXPECT_EQ(storage.get_int("No3"), 3);
    EXPECT_EQ(storage.get_int("No4"), 4);
    EXPECT_FALSE(has("No5"));
}

TEST_F(BattleTest, SavesFilledGiftSlotsAndLeavesAnEmptyOneAlone) {
    storage.set_int("GiftNo2", 9);
    t.gift_slot(1).NowGiftNumber = 7;
    confirm_team();
    EXPECT_EQ(storage.get_int("GiftNo1"), 7);
    EXPECT_EQ(storage.get_int("GiftNo2"), 9);
}

TEST_F(BattleTest, TwoCardsOfOneElementStoreThatElementsMarker) {
    struct Case {
        int card;
        const char* key;
        const char* text;
    };
    const Case cases[] = {{1, "earthset2", "two earth"},
                          {2, "windset2", "two wind"},
                          {3, "waterset2", "two water"},
                          {4, "fireset2", "two fire"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Markers stored by the previous case would otherwise still be there and fail the check on
        // the other keys below.
        storage.delete_all();
        // The press that ended the previous case left the loading scene in place, so each case
        // needs a team page and a confirm button of its own.
        TeamScene scene(engine);
        scene.add_gifts();
        host::GameObject& button = scene.scene.create("Confirm");
        auto& b = button.add<game::Battle>();
        b.GiftSlot1 = scene.gift_slots[0];
        b.GiftSlot2 = scene.gift_slots[1];
        b.fireSet2 = "two fire";
        b.waterSet2 = "two water";
        b.earthSet2 = "two earth";
        b.windSet2 = "two wind";
        engine.step();
        // The inventory never puts one card in two slots: slot 5 holds its card from the set-up.
        scene.put(2, c.card);
        scene.put(5, c.card);
        // One odd card goes in slot 1, so a tally of 1 must stay without a marker beside the tally
        // of 2. For card 1 the odd one is card 2; for cards 2, 3 and 4 it is card 1.
        scene.put(1, c.card == 1 ? 2 : 1);
        engine.queue_press(button);
        engine.step();
        EXPECT_EQ(storage.get_text(c.key), c.text);
        for (const char* other : {"fireset2", "waterset2", "earthset2", "windset2"})
            if (std::string(other) != c.key) {
                EXPECT_FALSE(has(other)) << other;
            }
    }
}

// The marker belongs to a tally of exactly two, not two or more: water reaches 3 here and its key
// must stay absent.
TEST_F(BattleTest, ThreeCardsOfOneElementStoreNoMarker) {
    t.put(1, 3);
    t.put(2, 3);
    t.put(5, 3);
    confirm_team();
    EXPECT_FALSE(has("waterset2"));
}

TEST_F(BattleTest, GoesToTheBattleThroughTheLoadingSceneEvenWithNothingChosen) {
    confirm_team();
    EXPECT_EQ(engine.scene().index(), 5);
    for (const char* key : {"No1", "No2", "No3", "No4", "No5", "GiftNo1", "GiftNo2"})
        EXPECT_FALSE(has(key)) << key;
    EXPECT_FALSE(game::Loading::flags(engine.game()).FormMainMenu);
    EXPECT_TRUE(game::Loading::flags(engine.game()).FormTeamSelected);
    EXPECT_FALSE(game::Loading::flags(engine.game()).FormGamePlay);
    EXPECT_FALSE(game::Loading::flags(engine.game()).ToGuardianScene);
    EXPECT_FALSE(game::Loading::flags(engine.game()).ToGiftScene);
    EXPECT_FALSE(game::Loading::flags(engine.game()).ToSummonScene);
}

}  // namespace
