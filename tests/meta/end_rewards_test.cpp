// Tests of the reward display: the draw per stage, the labels, and collecting into the totals.
#include "meta/end_rewards.h"

#include <gtest/gtest.h>

#include <set>

#include "host/engine.h"
#include "meta/coin.h"

namespace {

// The fixture builds a battle scene with a reward display, lets one frame make the draw, and then
// checks the drawn amounts, their labels and the saved totals. The stage number, the seed and the
// bounds must be in place before build() steps the engine, because the draw belongs to that first
// frame. Collecting goes through the in-memory coin totals on its way to the store, so the result
// also depends on whether a coin display has refreshed them since the last collection.
struct EndRewardsTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* display = nullptr;
    host::GameObject* gold_label = nullptr;
    host::GameObject* crystal_label = nullptr;
    host::GameObject* coin = nullptr;

    // The battle's reward display; the scene's own bounds apply to stages outside 1 to 6.
    game::EndRewards& build(int min_gold = 0, int max_gold = 0, int min_crystal = 0, int max_crystal = 0,
                            bool with_coin_display = false) {
        // A new scene on every call gives a new display and so a new draw. It also replaces the
        // objects of the previous call, so a reference returned earlier must not be used after
        // this line.
        host::Scene& s = engine.replace_scene("Battle", 3);
        gold_label = &s.create("StageGoldText");
        gold_label->add<host::Text>();
        crystal_label = &s.create("StageCrystalText");
        crystal_label->add<host::Text>();
        display = &s.create("Rewards");
        auto& r = display->add<game::EndRewards>();
        r.StageGoldText = gold_label;
        r.StageCrystalText = crystal_label;
        r.MinStageGold = min_gold;
        r.MaxStageGold = max_gold;
        r.MinStageCrystal = min_crystal;
        r.MaxStageCrystal = max_crystal;
        // With a coin display in the scene the totals are reloaded from the store each frame;
        // without one, collecting has to load them itself.
        if (with_coin_display) {
            coin = &s.create("Coin");
            auto& c = coin->add<game::Coin>();
            host::GameObject& g = s.create("GoldText");
            host::GameObject& k = s.create("CrystalText");
            g.add<host::Text>();
            k.add<host::Text>();
            c.GoldText = &g;
            c.CrystalText = &k;
        }
        engine.step();
        return r;
    }
    // Runs the operation by its registered name, so a missing or renamed registration fails here.
    // The assertion is fatal only to this helper: the calling test carries on after it.
    void collect() { ASSERT_TRUE(engine.call_operation(*display, "EndRewards.GetRewards")); }
};

TEST_F(EndRewardsTest, EachStagesDrawStaysInItsRangeAndCoversIt) {
    struct Case {
        int stage, min_gold, max_gold, min_crystal, max_crystal;
    };
    const Case cases[] = {{1, 5, 7, 0, 2}, {2, 5, 8, 0, 2},  {3, 6, 8, 0, 2},
                          {4, 7, 9, 0, 3}, {5, 7, 10, 0, 3}, {6, 8, 10, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        storage.set_int("NumberOfStage", c.stage);
        std::set<int> gold, crystal;
        // Fixed seeds make the run repeatable, and 200 draws are plenty to meet every value of
        // ranges this small.
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            engine.random().seed(seed);
            // Scene bounds far off: the stage's row must replace them.
            game::EndRewards& r = build(100, 200, 100, 200);
            ASSERT_GE(r.StageGold, c.min_gold);
            // The upper bound is exclusive: stage 1 with gold bounds 5 and 7 can give 5 or 6,
            // never 7.
            ASSERT_LT(r.StageGold, c.max_gold);
            ASSERT_GE(r.StageCrystal, c.min_crystal);
            ASSERT_LT(r.StageCrystal, c.max_crystal);
            // The stage's row is written into the component's own bounds, replacing the 100 and
            // 200 passed to build().
            EXPECT_EQ(r.MinStageGold, c.min_gold);
            EXPECT_EQ(r.MaxStageGold, c.max_gold);
            EXPECT_EQ(r.MinStageCrystal, c.min_crystal);
            EXPECT_EQ(r.MaxStageCrystal, c.max_crystal);
            EXPECT_EQ(gold_label->get<host::Text>()->text, std::to_string(r.StageGold));
            EXPECT_EQ(crystal_label->get<host::Text>()->text, std::to_string(r.StageCrystal));
            gold.insert(r.StageGold);
            crystal.insert(r.StageCrystal);
        }
        // Every draw was inside the range, so as many distinct values as the range is wide means
        // that each one came up. Stage 5 has gold bounds 7 and 10, which makes three values: 7, 8
        // and 9.
        EXPECT_EQ(static_cast<int>(gold.size()), c.max_gold - c.min_gold);
        EXPECT_EQ(static_cast<int>(crystal.size()), c.max_crystal - c.min_crystal);
    }
}

TEST_F(EndRewardsTest, TheSameSeedGivesTheSameDrawGoldFirst) {
    storage.set_int("NumberOfStage", 5);
    engine.random().seed(42);
    game::EndRewards& a = build();
    const int gold = a.StageGold, crystal = a.StageCrystal;
    // A second generator with the same seed replays the draws. Both amounts come from one
    // sequence, so drawing crystal before gold, or drawing anything else in between, would change
    // the results.
    host::Random source(42);
    EXPECT_EQ(gold, source.range(7, 10));
    EXPECT_EQ(crystal, source.range(0, 3));
}

TEST_F(EndRewardsTest, OtherStagesUseTheScenesBounds) {
    // These are the nearest stage numbers on either side of the table, which covers 1 to 6.
    for (int stage : {0, 7}) {
        SCOPED_TRACE(stage);
        storage.set_int("NumberOfStage", stage);
        game::EndRewards& zero = build();
        EXPECT_EQ(zero.StageGold, 0);
        EXPECT_EQ(zero.StageCrystal, 0);
        EXPECT_EQ(gold_label->get<host::Text>()->text, "0");
        // Bounds 20 and 21 leave 20 as the only possible gold, so the result is certain without a
        // seed.
        game::EndRewards& set = build(20, 21, 3, 3);
        EXPECT_EQ(set.StageGold, 20);
        EXPECT_EQ(set.StageCrystal, 3);  // equal bounds give the lower bound
    }
}

TEST_F(EndRewardsTest, TheDrawHappensOnceEvenWhenTheDisplayShowsAgain) {
    // The range is this wide so that a second draw would almost surely give different numbers and
    // be noticed.
    game::EndRewards& r = build(0, 1000000, 0, 1000000);
    const int gold = r.StageGold, crystal = r.StageCrystal;
    display->set_active(false);
    engine.step();
    display->set_active(true);
    engine.step();
    EXPECT_EQ(r.StageGold, gold);
    EXPECT_EQ(r.StageCrystal, crystal);
}

TEST_F(EndRewardsTest, CollectingAddsToTheSavedTotals) {
    storage.set_int("GetGold", 40);
    storage.set_int("GetCrystal", 3);
    game::EndRewards& r = build(0, 0, 0, 0, true);
    // The drawn amounts are overwritten after the draw, so the sums are exact: 40 + 8 = 48 gold
    // and 3 + 2 = 5 crystal.
    r.StageGold = 8;
    r.StageCrystal = 2;
    collect();
    EXPECT_EQ(storage.get_int("GetGold"), 48);
    EXPECT_EQ(storage.get_int("GetCrystal"), 5);
    engine.step();
    EXPECT_EQ(game::Coin::totals(engine.game()).Gold, 48);
    EXPECT_EQ(game::Coin::totals(engine.game()).Crystal, 5);
}

TEST_F(EndRewardsTest, TheTotalsAreLoadedFromTheStoreBeforeAGrantWithoutACoinDisplay) {
    // Totals left in memory by an earlier scene, and a save changed since (a new game, say).
    game::Coin::totals(engine.game()).Gold = 999;
    game::Coin::totals(engine.game()).Crystal = 99;
    storage.set_int("GetGold", 40);
    storage.set_int("GetCrystal", 3);
    game::EndRewards& r = build();
    r.StageGold = 8;
    r.StageCrystal = 2;
    collect();
    // Adding to the stale totals would have saved 1007 gold and 101 crystal.
    EXPECT_EQ(storage.get_int("GetGold"), 48);
    EXPECT_EQ(storage.get_int("GetCrystal"), 5);
}

TEST_F(EndRewardsTest, CollectingTwiceAddsTwiceOnlyWithACoinDisplayFrameBetween) {
    storage.set_int("GetGold", 40);
    storage.set_int("GetCrystal", 3);
    game::EndRewards& r = build(0, 0, 0, 0, true);
    r.StageGold = 8;
    r.StageCrystal = 2;
    collect();
    collect();  // same frame: the in-memory totals are still 40 and 3
    EXPECT_EQ(storage.get_int("GetGold"), 48);
    EXPECT_EQ(storage.get_int("GetCrystal"), 5);
    // This frame lets the coin display reload 48 and 5, so the next collection builds on them and
    // reaches 56 and 7.
    engine.step();
    collect();
    EXPECT_EQ(storage.get_int("GetGold"), 56);
    EXPECT_EQ(storage.get_int("GetCrystal"), 7);
}

TEST_F(EndRewardsTest, AHugeSavedTotalDoesNotWrapAround) {
    storage.set_int("GetGold", 2147483640);
    game::EndRewards& r = build();
    r.StageGold = 100;
    collect();
    // The sum would be 2147483740, which is 93 above the largest 32-bit signed value, so the total
    // stops at that limit instead of turning negative.
    EXPECT_EQ(storage.get_int("GetGold"), 2147483647);
}

}  // namespace
