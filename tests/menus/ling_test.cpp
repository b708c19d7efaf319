// Tests of the monkey: a touch stores the in-memory totals plus one gold and one crystal and hides
// the monkey picture; each further touch does it again.
#include "menus/ling.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/physics.h"
#include "meta/coin.h"

namespace {

struct LingTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* toucher = nullptr;
    host::GameObject* monkey = nullptr;

    void build(bool with_coin_display) {
        host::Scene& s = engine.replace_scene("Hub", 1);
        if (with_coin_display) {
            host::GameObject& gold = s.create("GoldText");
            host::GameObject& crystal = s.create("CrystalText");
            gold.add<host::Text>();
            crystal.add<host::Text>();
            auto& coin = s.create("Coin").add<game::Coin>();
            coin.GoldText = &gold;
            coin.CrystalText = &crystal;
        }
        monkey = &s.create("Monkey");
        toucher = &s.create("MonkeyArea");
        toucher->add<host::Area>();
        toucher->add<game::Ling>().Monkey = monkey;
        engine.step();
    }
    void touch() {
        engine.queue_touch(*toucher);
        engine.step();
    }
};

TEST_F(LingTest, GivesOneGoldAndOneCrystalAndHidesTheMonkey) {
    storage.set_int("GetGold", 12);
    storage.set_int("GetCrystal", 4);
    build(true);
    touch();
    EXPECT_EQ(storage.get_int("GetGold"), 13);
    EXPECT_EQ(storage.get_int("GetCrystal"), 5);
    EXPECT_FALSE(monkey->active_self());
    // No guard: the touched object is still there, and the display reloaded the totals.
    touch();
    EXPECT_EQ(storage.get_int("GetGold"), 14);
    EXPECT_EQ(storage.get_int("GetCrystal"), 6);
}

TEST_F(LingTest, WithoutACoinDisplayTheGrantStillStartsFromTheSavedTotals) {
    game::Coin::totals(engine.game()).Gold = 500;  // left over from another scene
    game::Coin::totals(engine.game()).Crystal = 0;
    storage.set_int("GetGold", 12);
    storage.set_int("GetCrystal", 4);
    build(false);
    touch();
    EXPECT_EQ(storage.get_int("GetGold"), 13);
    EXPECT_EQ(storage.get_int("GetCrystal"), 5);
}

TEST_F(LingTest, AFreshStoreGetsOneAndOne) {
    build(true);
    touch();
    EXPECT_EQ(storage.lookup("GetGold"), std::optional<host::Storage::Value>(1));
    EXPECT_EQ(storage.lookup("GetCrystal"), std::optional<host::Storage::Value>(1));
}

}  // namespace
