// Tests of the coin display: it reloads the saved totals every frame and shows them.
#include "meta/coin.h"

#include <gtest/gtest.h>

#include "host/engine.h"

namespace {

// The fixture puts a coin display and its two labels in a scene and compares three places: the
// store, the totals kept with the game, and the label texts. Data flows from the store to the
// totals and labels when a frame runs, so a test changes the store first and then steps the
// engine. build() runs the first such frame itself, so saved values must be set before it.
struct CoinTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Text* gold = nullptr;
    host::Text* crystal = nullptr;

    void build() {
        host::Scene& s = engine.replace_scene("Hub", 1);
        host::GameObject& g = s.create("GoldText");
        host::GameObject& k = s.create("CrystalText");
        gold = &g.add<host::Text>();
        crystal = &k.add<host::Text>();
        auto& c = s.create("Coin").add<game::Coin>();
        c.GoldText = &g;
        c.CrystalText = &k;
        engine.step();
    }
};

TEST_F(CoinTest, AFreshStoreShowsZeroAndZero) {
    // The totals start away from zero, so the zeros below can only come from reading the empty
    // store over them.
    game::Coin::totals(engine.game()).Gold = 12;
    game::Coin::totals(engine.game()).Crystal = 34;
    build();
    EXPECT_EQ(gold->text, "0");
    EXPECT_EQ(crystal->text, "0");
    EXPECT_EQ(game::Coin::totals(engine.game()).Gold, 0);
    EXPECT_EQ(game::Coin::totals(engine.game()).Crystal, 0);
}

TEST_F(CoinTest, FollowsTheStoreFromTheNextFrame) {
    storage.set_int("GetGold", 40);
    storage.set_int("GetCrystal", 3);
    build();
    EXPECT_EQ(gold->text, "40");
    EXPECT_EQ(crystal->text, "3");
    storage.set_int("GetGold", 48);
    storage.set_int("GetCrystal", 5);
    EXPECT_EQ(gold->text, "40");
    engine.step();
    EXPECT_EQ(gold->text, "48");
    EXPECT_EQ(crystal->text, "5");
}

TEST_F(CoinTest, TheTotalsOutliveTheScene) {
    storage.set_int("GetGold", 7);
    build();
    engine.replace_scene("Elsewhere");
    storage.set_int("GetGold", 9);
    engine.step();
    EXPECT_EQ(game::Coin::totals(engine.game()).Gold, 7);  // no coin display here: the cache stays as it was
}

TEST_F(CoinTest, AGrantLoadsTheTotalsOnceInASceneWithoutADisplay) {
    game::Coin::totals(engine.game()).Gold = 500;
    storage.set_int("GetGold", 40);
    host::Scene& s = engine.replace_scene("Battle", 3);
    game::Coin::LoadForGrant(s);
    // The 500 left in memory is replaced by the saved 40, not added to it.
    EXPECT_EQ(game::Coin::totals(engine.game()).Gold, 40);
    storage.set_int("GetGold", 48);
    game::Coin::LoadForGrant(s);
    EXPECT_EQ(game::Coin::totals(engine.game()).Gold, 40);  // already loaded in this scene
    // The new scene has the same name and index as the last one, yet the totals load again: the
    // once-only rule is tied to the scene itself, not to what it is called.
    host::Scene& next = engine.replace_scene("Battle", 3);
    game::Coin::LoadForGrant(next);
    EXPECT_EQ(game::Coin::totals(engine.game()).Gold, 48);
}

}  // namespace
