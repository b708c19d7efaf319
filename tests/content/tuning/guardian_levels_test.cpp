// The Guardians' levels in battle: a Guardian summoned from a card has its saved level's hit
// points and damage (a level-1 figure raised by the tuned share per level) and nothing else of it
// changes; a damaged saved level reads as the nearest level; the rules file is checked.
#include "content/tuning/guardian_levels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "battle/flow/mana_regen.h"
#include "battle/flow/spawn_character.h"
#include "battle/flow/take_gift.h"
#include "battle/lane/character1.h"
#include "battle/lane/hp_slider.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"

namespace {

struct Summoned {
    int32_t hp = 0, damage = 0, bar = 0;
    int32_t cost = 0;
    float cooldown = 0, speed = 0;
    int32_t healed_hp = 0, healed_damage = 0;  // after the heal gift
};

// Plays the first seconds of a stage-1 battle with Alexis in card slot 1 and the saved `levels`
// (0: the key left absent), summons her and reads her as she walks out.
Summoned summon_alexis(int32_t saved_level) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    content::register_scenes(engine);
    storage.set_int("NumberOfStage", 1);
    storage.set_int("No1", 4);
    storage.set_int("GiftNo2", 2);  // the heal gift
    if (saved_level != 0) storage.set_int("Level4", saved_level);
    if (!engine.load_scene_now(3)) throw std::runtime_error("no battle scene");
    engine.step();
    if (host::GameObject* d = engine.scene().find("Dialogue"))
        engine.call_operation(*d, "Dialogue.SkipStory");
    host::Scene& scene = engine.scene();
    scene.find("ManaGroup")->require<game::ManaRegen>().mana = 8;
    host::GameObject& card = *scene.find("CardSlot1");
    engine.queue_press(card);
    host::GameObject* alexis = nullptr;
    for (int i = 0; i < 60 && !alexis; ++i) {
        engine.step();
        alexis = scene.find_with_tag("Guardian");
    }
    if (!alexis) throw std::runtime_error("Alexis never came out");
    engine.step();  // her health bar takes its maximum when it becomes active
    const auto& unit = alexis->require<game::Character1>();
    const auto& slot = card.require<game::SpawnCharacter>();
    Summoned s{unit.hp,       unit.damage,         static_cast<int32_t>(unit.HealthSlider->Hpslider->max),
               slot.manacost, slot.CooldownSummon, unit.speedtrue};
    // The heal gift, used on her while nothing has struck her yet.
    host::GameObject& gift = *scene.find("GiftSlot2");
    engine.queue_press(gift);
    for (int i = 0; i < 10 && !gift.require<game::TakeGift>().IsCooldown; ++i) engine.step();
    if (!gift.require<game::TakeGift>().IsCooldown) throw std::runtime_error("the heal gift was not used");
    s.healed_hp = unit.hp;
    s.healed_damage = unit.damage;
    return s;
}

TEST(GuardianLevels, ASummonedGuardianHasItsLevelsHitPointsAndDamage) {
    host::Log log;
    const content::LevelRules rules = content::load_level_rules(host::Assets(), log);
    ASSERT_GT(rules.share_percent, 0);
    EXPECT_EQ(log.warnings().size(), 0u);
    const Summoned base = summon_alexis(0);
    ASSERT_GT(base.hp, 0);
    ASSERT_GT(base.damage, 0);
    EXPECT_EQ(base.bar, base.hp);
    EXPECT_GT(base.healed_hp, base.hp);

    const struct { int32_t saved, level; } cases[] = {{1, 1}, {2, 2}, {3, 3}, {5, 5}, {9, 5}, {-4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("saved level " + std::to_string(c.saved));
        const Summoned s = summon_alexis(c.saved);
        const int64_t share = int64_t{rules.share_percent} * (c.level - 1);
        EXPECT_EQ(s.hp, base.hp + base.hp * share / 100);
        EXPECT_EQ(s.damage, base.damage + base.damage * share / 100);
        EXPECT_EQ(s.bar, s.hp) << "the health bar starts full at the raised hit points";
        // A level changes nothing else: the card's cost and cooldown, the walk, and the gifts,
        // which add the same to a raised Guardian as to one at level 1.
        EXPECT_EQ(s.cost, base.cost);
        EXPECT_FLOAT_EQ(s.cooldown, base.cooldown);
        EXPECT_FLOAT_EQ(s.speed, base.speed);
        EXPECT_EQ(s.healed_hp - s.hp, base.healed_hp - base.hp);
        EXPECT_EQ(s.healed_damage - s.damage, base.healed_damage - base.damage);
    }
    EXPECT_GT(summon_alexis(5).hp, summon_alexis(4).hp);
}

TEST(GuardianLevels, AFigureRisesByTheShareOfItsLevelOneValueRoundedDown) {
    content::LevelRules rules;
    rules.share_percent = 15;
    EXPECT_EQ(rules.at_level(184, 1), 184);
    EXPECT_EQ(rules.at_level(184, 3), 184 + 55);  // 184 x 0.30 = 55.2
    EXPECT_EQ(rules.at_level(60, 5), 96);
    EXPECT_EQ(rules.at_level(1000000, 5), 1600000);
    rules.share_percent = 1000;
    EXPECT_EQ(rules.at_level(1000000000, 5), INT32_MAX) << "no overflow past the largest hit points";
}

// A rules file of the test's own, in an assets folder of its own (one per test: CTest runs them
// side by side).
struct RulesFile : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("riftline-level-rules-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    host::Log log;
    content::LevelRules load(const std::string& text) {
        std::filesystem::create_directories(dir / "tuning");
        std::ofstream(dir / "tuning" / "levels.txt") << text;
        return content::load_level_rules(host::Assets(dir.string(), dir.string()), log);
    }
    std::string warnings() const {
        std::string all;
        for (const std::string& w : log.warnings()) all += w + "\n";
        return all;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

constexpr const char* kRising =
    "Levels.Share.percent = 20\n"
    "Levels.ToLevel2.gold = 3\nLevels.ToLevel2.crystal = 1\n"
    "Levels.ToLevel3.gold = 4\nLevels.ToLevel3.crystal = 2\n"
    "Levels.ToLevel4.gold = 5\nLevels.ToLevel4.crystal = 3\n"
    "Levels.ToLevel5.gold = 6\nLevels.ToLevel5.crystal = 4\n";

TEST_F(RulesFile, ReadsTheShareAndThePrices) {
    const content::LevelRules r = load(kRising);
    EXPECT_EQ(warnings(), "");
    EXPECT_EQ(r.share_percent, 20);
    EXPECT_EQ(r.price_from(1).gold, 3);
    EXPECT_EQ(r.price_from(1).crystal, 1);
    EXPECT_EQ(r.price_from(4).gold, 6);
    EXPECT_EQ(r.price_from(4).crystal, 4);
}

TEST_F(RulesFile, PricesThatDoNotRiseAreReportedAndTheGamesOwnTaken) {
    const content::LevelRules own = load("");
    log = host::Log();
    std::string flat = kRising;
    flat.replace(flat.find("ToLevel4.crystal = 3"), 20, "ToLevel4.crystal = 2");
    const content::LevelRules r = load(flat);
    EXPECT_NE(warnings().find("levels.txt:7: expected each level to cost more gold and more crystal"),
              std::string::npos)
        << warnings();
    EXPECT_EQ(r.share_percent, 20) << "the share is read all the same";
    for (int32_t level = 1; level < content::kTopLevel; ++level) {
        EXPECT_EQ(r.price_from(level).gold, own.price_from(level).gold);
        EXPECT_EQ(r.price_from(level).crystal, own.price_from(level).crystal);
        if (level > 1) {
            EXPECT_GT(own.price_from(level).gold, own.price_from(level - 1).gold);
            EXPECT_GT(own.price_from(level).crystal, own.price_from(level - 1).crystal);
        }
    }
}

TEST_F(RulesFile, AFractionANegativeOrAnUnknownLineIsReported) {
    std::string bad = kRising;
    bad.replace(bad.find("percent = 20"), 12, "percent = 7.5");
    bad.replace(bad.find("ToLevel2.gold = 3"), 17, "ToLevel2.gold = -3");
    bad += "Levels.ToLevel6.gold = 9\n";
    const content::LevelRules r = load(bad);
    EXPECT_NE(warnings().find("levels.txt:1: expected a whole number for Levels.Share.percent"),
              std::string::npos)
        << warnings();
    EXPECT_NE(warnings().find("levels.txt:2: expected a number of at least 0"), std::string::npos)
        << warnings();
    EXPECT_NE(warnings().find("levels.txt:10: no value named `Levels.ToLevel6.gold`"), std::string::npos)
        << warnings();
    EXPECT_EQ(r.share_percent, load("").share_percent);
}

TEST(GuardianLevel, AbsentIsLevelOneAndADamagedValueTheNearestLevel) {
    host::MemoryStorage storage;
    EXPECT_EQ(content::guardian_level(storage, 2), 1);
    const struct {
        int32_t saved, level;
    } cases[] = {{0, 1}, {1, 1}, {4, 4}, {5, 5}, {6, 5}, {-1, 1}, {INT32_MIN, 1}, {INT32_MAX, 5}};
    for (const auto& c : cases) {
        storage.set_int("Level2", c.saved);
        EXPECT_EQ(content::guardian_level(storage, 2), c.level) << c.saved;
    }
}

}  // namespace
