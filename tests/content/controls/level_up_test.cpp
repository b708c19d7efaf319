// The Guardian page's level-up buttons, as built: a press the player can pay takes the price and
// raises the saved level, and the card shows the new level and figures; a press that cannot be
// paid changes nothing and shakes the button with a sound; a new game starts every Guardian over at
// level 1.
#include "content/controls/level_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "content/scenes/scenes.h"
#include "content/tuning/guardian_levels.h"
#include "host/engine.h"
#include "host/sound.h"
#include "host/widgets.h"
#include "state/scene_ids.h"

namespace {

// Drives the page of four Guardian cards through the storage, presses and frames of a host engine,
// then reads back the save, the label texts and the buttons' own counters. A test writes the save
// first and then calls enter(), which loads the scene over it; press() queues one press and runs
// the frame that handles it. Expected figures and prices come from a separately loaded copy of the
// level rules, not from numbers written here. The storage is declared before the engine built on
// it, so it is destroyed after it.
struct GuardianPage : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Log rules_log;
    content::LevelRules rules = content::load_level_rules(host::Assets(), rules_log);

    void enter() {
        content::register_scenes(engine);
        // ASSERT_TRUE returns from enter() alone: a failed load is recorded, but the calling test
        // still runs on.
        ASSERT_TRUE(engine.load_scene_now(6));
        engine.step();
    }
    host::GameObject& named(const std::string& name) {
        host::GameObject* o = engine.scene().find(name);
        // Throwing fails the test with the missing name in the message. Where absence is a valid
        // result, call find directly, as the top-level test does.
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    std::string text(const std::string& name) { return named(name).require<host::Text>().text; }
    content::LevelUp& button(int card) {
        return named("LevelUpButton" + std::to_string(card)).require<content::LevelUp>();
    }
    void press(int card) {
        engine.queue_press(named("LevelUpButton" + std::to_string(card)));
        engine.step();
    }
};

TEST_F(GuardianPage, APaidPressTakesThePriceAndRaisesTheLevelItShows) {
    // The purse must cover the price from level 2, so a tuning price above 100 gold or 20 crystal
    // would turn this into a refused press.
    storage.set_int("GetGold", 100);
    storage.set_int("GetCrystal", 20);
    storage.set_int("Level1", 2);
    enter();
    // Skull at level 2: the card names the level, its figures now and at level 3, and the price.
    const content::LevelUp& skull = button(1);
    const int32_t hp2 = rules.at_level(skull.BaseHp, 2), hp3 = rules.at_level(skull.BaseHp, 3);
    EXPECT_NE(text("GuardianLevel1").find("2"), std::string::npos) << text("GuardianLevel1");
    EXPECT_NE(text("GuardianHp1").find(std::to_string(hp2) + " › " + std::to_string(hp3)), std::string::npos)
        << text("GuardianHp1");
    EXPECT_EQ(text("LevelPriceGold1"), std::to_string(rules.price_from(2).gold));
    EXPECT_EQ(text("LevelPriceCrystal1"), std::to_string(rules.price_from(2).crystal));

    press(1);
    // The price from level 2 is what the step from 2 to 3 costs, so the expected balances use
    // price_from(2) although the saved level is already 3.
    EXPECT_EQ(storage.get_int("Level1"), 3);
    EXPECT_EQ(storage.get_int("GetGold"), 100 - rules.price_from(2).gold);
    EXPECT_EQ(storage.get_int("GetCrystal"), 20 - rules.price_from(2).crystal);
    EXPECT_EQ(skull.bought, 1);
    EXPECT_EQ(skull.refused, 0);
    EXPECT_EQ(named("LevelUpSound1").require<host::SoundSource>().last_clip.name, "gift_heal");
    // The save is checked right after the press; the labels get one more frame before they are
    // read.
    engine.step();
    // The level 3 figure stood to the right of the arrow before the press and must now stand to
    // its left, as the current one.
    EXPECT_NE(text("GuardianHp1").find(std::to_string(hp3) + " › "), std::string::npos)
        << text("GuardianHp1");
    EXPECT_EQ(text("LevelPriceGold1"), std::to_string(rules.price_from(3).gold));
    EXPECT_EQ(text("GoldText"), std::to_string(100 - rules.price_from(2).gold)) << "the coin display follows";
    EXPECT_FALSE(storage.lookup("Level2")) << "the other Guardians keep their level";
}

TEST_F(GuardianPage, APressThatCannotBePaidChangesNothingAndShakesTheButton) {
    // With no level key saved, a Guardian counts as level 1, so this is the price that the first
    // three cases fail to meet.
    const content::LevelPrice first = rules.price_from(1);
    // The first two cases miss the price by exactly one unit of one currency, which tests the
    // boundary and each currency on its own. The last can pay, so only the level limit can refuse
    // it.
    const struct {
        const char* what;
        int32_t gold, crystal, level;  // level 0: the key left absent
    } cases[] = {
        {"a gold short", first.gold - 1, first.crystal, 0},
        {"a crystal short", first.gold, first.crystal - 1, 0},
        {"nothing at all", 0, 0, 0},
        {"the top level reached", 1000, 1000, content::kTopLevel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one storage and engine. Clearing the keys drops the previous case's
        // level, and loading the scene again in enter() starts the counters over, so exactly one
        // refusal and one sound are expected each time.
        storage.delete_all();
        storage.set_int("GetGold", c.gold);
        storage.set_int("GetCrystal", c.crystal);
        if (c.level) storage.set_int("Level4", c.level);
        enter();
        host::GameObject& b = named("LevelUpButton4");
        const float rest = b.transform().position.x;
        press(4);
        EXPECT_EQ(storage.get_int("GetGold"), c.gold);
        EXPECT_EQ(storage.get_int("GetCrystal"), c.crystal);
        // A refusal must not write the level either: a key that was absent has to stay absent, not
        // appear with a default value.
        if (c.level)
            EXPECT_EQ(storage.get_int("Level4"), c.level);
        else
            EXPECT_FALSE(storage.lookup("Level4"));
        EXPECT_EQ(button(4).refused, 1);
        EXPECT_EQ(button(4).bought, 0);
        const auto& sound = named("LevelUpSound4").require<host::SoundSource>();
        EXPECT_EQ(sound.plays, 1) << "the refusal is heard";
        EXPECT_EQ(sound.last_clip.name, "denied");
        float moved = 0;
        // The largest distance over ten frames is kept because a shaking button can pass through
        // its resting place on any single frame.
        for (int i = 0; i < 10; ++i) {
            engine.step();
            moved = std::max(moved, std::abs(b.transform().position.x - rest));
        }
        EXPECT_GT(moved, 2) << "the button shakes";
        for (int i = 0; i < 30; ++i) engine.step();
        EXPECT_FLOAT_EQ(b.transform().position.x, rest) << "and comes back to rest";
    }
}

TEST_F(GuardianPage, TheTopLevelShowsNoPriceAndAShortCurrencyIsMarked) {
    storage.set_int("Level3", content::kTopLevel);
    storage.set_int("GetGold", 1000);
    storage.set_int("GetCrystal", 0);
    enter();
    EXPECT_EQ(engine.scene().find("LevelPrice3"), nullptr) << "no price at the top level";
    // The hit point label serves as the reference for ordinary text colour. Guardian 2 has no
    // saved level, so its price is the one from level 1: 1000 gold covers it and 0 crystal does
    // not.
    EXPECT_EQ(named("LevelPriceGold2").require<host::Text>().color,
              named("GuardianHp2").require<host::Text>().color);
    EXPECT_NE(named("LevelPriceCrystal2").require<host::Text>().color,
              named("GuardianHp2").require<host::Text>().color)
        << "the crystal the player lacks stands out";
}

// Every way a new game is started erases the whole save, levels included; the page then shows
// every Guardian at level 1 and the battle summons them at their level-1 figures.
TEST_F(GuardianPage, ANewGameStartsEveryGuardianAtLevelOne) {
    // Cards 1 to 4 get levels 2 to 5, so no card starts at level 1 and a key that survives the
    // reset is noticed.
    for (int card = 1; card <= 4; ++card) storage.set_int("Level" + std::to_string(card), card + 1);
    storage.set_int("UnlockedStage", 3);
    content::register_scenes(engine);
    ASSERT_TRUE(engine.load_scene_now(game::scenes::kTitleMenu));
    engine.step();
    host::GameObject* item = engine.scene().find_any("NewGame");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(engine.call_operation(*item, "Newgame.StartOver"));
    engine.step();
    ASSERT_EQ(engine.scene().index(), game::scenes::kStory);
    for (int card = 1; card <= 4; ++card)
        EXPECT_FALSE(storage.lookup("Level" + std::to_string(card))) << card;

    ASSERT_TRUE(engine.load_scene_now(6));
    engine.step();
    for (int card = 1; card <= 4; ++card) {
        const std::string n = std::to_string(card);
        // Comparing with card 1 only shows that the four labels agree; the check after the loop
        // ties that shared text to level 1.
        EXPECT_EQ(text("GuardianLevel" + n), text("GuardianLevel1")) << "every Guardian shows one level";
        // At level 1 the current figure is the base value itself, so BaseHp is expected unscaled
        // to the left of the arrow.
        EXPECT_NE(text("GuardianHp" + n).find(std::to_string(button(card).BaseHp) + " › "), std::string::npos)
            << text("GuardianHp" + n);
    }
    EXPECT_NE(text("GuardianLevel1").find("1"), std::string::npos) << text("GuardianLevel1");
}

}  // namespace
