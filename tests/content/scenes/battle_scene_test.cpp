// The battle scene as built: its named parts and their wiring, the card bar dressed from the saved
// team and each stage's own enemies. The balance of the tuning file is the balance tool's
// (riftline --balance; tests/platform/headless/balance_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/flow/mana_regen.h"
#include "battle/flow/pause_menu.h"
#include "battle/flow/spawn_character.h"
#include "battle/flow/take_gift.h"
#include "battle/lane/castle.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/my_castle.h"
#include "content/presentation/defeat_tip.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/widgets.h"
#include "meta/stage_management.h"

namespace {

using Team = std::array<int32_t, 5>;

// The dialogue that opens a battle holds it stopped until the player is through it; these tests
// play the battle itself, so they skip it as a player can.
void skip_dialogue(host::Engine& engine) {
    if (host::GameObject* d = engine.scene().find("Dialogue"))
        if (!engine.call_operation(*d, "Dialogue.SkipStory"))
            throw std::runtime_error("the dialogue cannot be skipped");
}

constexpr Team kFullTeam{1, 2, 3, 4, 4};

struct BattleScene : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    // Enters the battle of `stage` with a saved team, as the team selection leaves it, and runs
    // its first frame.
    void enter(int32_t stage, Team team = kFullTeam, std::array<int32_t, 2> gifts = {1, 2}) {
        content::register_scenes(engine);
        if (stage != 0) storage.set_int("NumberOfStage", stage);
        for (int k = 0; k < 5; ++k)
            if (team[k] != 0) storage.set_int("No" + std::to_string(k + 1), team[k]);
        for (int g = 0; g < 2; ++g)
            if (gifts[g] != 0) storage.set_int("GiftNo" + std::to_string(g + 1), gifts[g]);
        ASSERT_TRUE(engine.load_scene_now(3));
        engine.step();
        skip_dialogue(engine);
    }
    host::Scene& scene() { return engine.scene(); }
    host::GameObject& named(const std::string& name) {
        host::GameObject* o = scene().find_any(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.step();
    }
    std::string warnings() {
        std::string all;
        for (const std::string& w : engine.log().warnings()) all += w + "\n";
        return all;
    }
    std::vector<std::string> names_with_tag(const std::string& tag) {
        std::vector<std::string> names;
        for (host::GameObject* o : scene().all_with_tag(tag)) names.push_back(o->name());
        return names;
    }
};

TEST_F(BattleScene, HoldsTheNamedPartsOfTheBattleWiredAndSilent) {
    enter(1);
    EXPECT_EQ(scene().name(), "Battle");
    EXPECT_NE(scene().find("PauseButton")->get<game::PauseMenu>(), nullptr);
    EXPECT_NE(scene().find("ManaGroup")->get<game::ManaRegen>(), nullptr);
    EXPECT_NE(scene().find("StageManager")->get<game::StageManagement>(), nullptr);
    for (int k = 1; k <= 5; ++k) {
        host::GameObject* slot = scene().find("CardSlot" + std::to_string(k));
        ASSERT_NE(slot, nullptr) << k;
        EXPECT_NE(slot->get<game::SpawnCharacter>(), nullptr);
        EXPECT_NE(slot->get<host::SoundSource>(), nullptr);
        // The overlay lies over the card but must let its taps through.
        EXPECT_FALSE(slot->require<game::SpawnCharacter>().ImageCooldown->raycast_target);
    }
    for (int g = 1; g <= 2; ++g) {
        host::GameObject* slot = scene().find("GiftSlot" + std::to_string(g));
        ASSERT_NE(slot, nullptr) << g;
        EXPECT_FALSE(slot->require<game::TakeGift>().ImageCooldown->raycast_target);
    }
    // Both castles at their ends, with the hit points the tuning file gives them (more than the
    // behaviours' own 300, so that a gate holds a while) and bars that begin full.
    host::GameObject* enemy = scene().find_with_tag("Castle");
    host::GameObject* mine = scene().find_with_tag("MyCastle");
    ASSERT_TRUE(enemy && mine);
    EXPECT_LT(enemy->position().x, mine->position().x);
    const int32_t enemy_hp = enemy->require<game::Castle>().hp, mine_hp = mine->require<game::MyCastle>().hp;
    EXPECT_GT(enemy_hp, 300);
    EXPECT_GT(mine_hp, 300);
    EXPECT_FLOAT_EQ(enemy->require<game::Castle>().HealthSlider->Hpslider->max, static_cast<float>(enemy_hp));
    EXPECT_FLOAT_EQ(mine->require<game::MyCastle>().HealthSlider->Hpslider->max, static_cast<float>(mine_hp));
    // The panels wait hidden; the battle runs.
    auto& menu = scene().find("PauseButton")->require<game::PauseMenu>();
    for (auto* panel : {&menu.PauseMenuUI, &menu.EndmenuUI, &menu.BadEndMenuUI, &menu.OptionMenu,
                        &menu.ToturialMenuUI, &menu.ToturialMenuUItest})
        EXPECT_FALSE((*panel)->active_self()) << (*panel)->name();
    EXPECT_FLOAT_EQ(engine.time_scale(), 1);
    // A minute of battle with every kind of behaviour at work reports no set-up error, and the
    // tuning file has no bad line.
    run(60);
    EXPECT_EQ(warnings(), "");
}

TEST_F(BattleScene, EveryPanelButtonReachesAnOperation) {
    enter(1);
    for (host::GameObject* o : scene().objects()) {
        auto* button = o->get<host::Button>();
        if (!button) continue;
        ASSERT_EQ(button->targets.size(), button->operations.size()) << o->name();
        for (size_t i = 0; i < button->targets.size(); ++i) {
            host::GameObject* target = button->targets[i].object();
            ASSERT_NE(target, nullptr) << o->name();
            const std::string& op = button->operations[i];
            const host::TypeInfo* info = host::TypeRegistry::instance().find(op.substr(0, op.find('.')));
            ASSERT_NE(info, nullptr) << o->name() << " " << op;
            EXPECT_NE(info->operation(op.substr(op.find('.') + 1)), nullptr) << o->name() << " " << op;
            bool carries = false;
            for (auto& c : target->components())
                if (c->type_info() == info) carries = true;
            EXPECT_TRUE(carries) << o->name() << ": " << target->name() << " has no " << info->name;
        }
    }
}

TEST_F(BattleScene, TheCardBarTakesTheSavedTeam) {
    enter(1, {4, 0, 3, 9, 1}, {2, 0});
    const struct {
        const char* slot;
        const char* picture;
        int32_t cost;
    } cases[] = {
        {"CardSlot1", "อเล็กซิส_0", 2},   {"CardSlot2", "card_empty", 0}, {"CardSlot3", "โนวิลTest_0", 3},
        {"CardSlot4", "card_empty", 0}, {"CardSlot5", "สกัล_0", 4},
    };
    for (auto c : cases) {
        host::GameObject& slot = named(c.slot);
        EXPECT_EQ(slot.require<host::Image>().sprite.name, c.picture) << c.slot;
        EXPECT_EQ(slot.require<game::SpawnCharacter>().manacost, c.cost) << c.slot;
        EXPECT_EQ(slot.require<game::SpawnCharacter>().ImageCooldown->sprite.name, c.picture) << c.slot;
    }
    EXPECT_EQ(named("GiftSlot1").require<host::Image>().sprite.name, "swordgift (2)_0");
    EXPECT_EQ(named("GiftSlot2").require<host::Image>().sprite.name, "gift_empty");
}

TEST_F(BattleScene, SummonedGuardiansComeOutOfThePlayersGateFacingTheEnemy) {
    enter(0, {2, 1, 0, 0, 0});
    named("ManaGroup").require<game::ManaRegen>().mana = 8;
    const float gate = named("GuardianGate").position().x;
    EXPECT_GT(gate, scene().find_with_tag("Castle")->position().x);
    auto appeared = [&](const std::string& name) -> host::GameObject* {
        for (host::GameObject* g : scene().all_with_tag("Guardian"))
            if (g->name() == name) return g;
        return nullptr;
    };
    engine.queue_press(named("CardSlot1"));  // Zet, in the frame of the press
    engine.step();
    host::GameObject* zet = appeared("Zet");
    ASSERT_NE(zet, nullptr);
    EXPECT_NEAR(zet->position().x, gate, 0.05f);
    engine.queue_press(named("CardSlot2"));  // Skull, half a second later
    engine.step();
    EXPECT_EQ(appeared("Skull"), nullptr);
    host::GameObject* skull = nullptr;
    for (int i = 0; i < 40 && !skull; ++i) {
        engine.step();
        skull = appeared("Skull");
    }
    ASSERT_NE(skull, nullptr);
    EXPECT_NEAR(skull->position().x, gate, 0.05f);
    for (host::GameObject* g : {zet, skull})
        EXPECT_LT(g->right().x, -0.99f) << g->name() << " faces world -x";
    const float zet_at = zet->position().x, skull_at = skull->position().x;
    run(1);
    EXPECT_LT(zet->position().x, zet_at - 0.5f) << "Zet walks toward the enemy";
    EXPECT_LT(skull->position().x, skull_at - 0.5f) << "Skull walks toward the enemy";
}

// Which Void units each stage sends in its first seconds: the stage set-up's table applied to the
// scene's enemy templates (0 grunt, 1 brute, 2 wisp, 3 knight, 4 boss).
TEST_F(BattleScene, EachStageSendsItsOwnEnemies) {
    const struct {
        int32_t stage;
        std::vector<std::string> first;
    } cases[] = {
        {1, {"VoidGrunt"}},
        {2, {"VoidBrute"}},
        {3, {"VoidKnight"}},
        {4, {"VoidBrute", "VoidKnight"}},
        {5, {"VoidWisp", "VoidKnight"}},
        {6, {"VoidBoss"}},
        {0, {}},
        {7, {}},
    };
    for (const auto& c : cases) {
        host::MemoryStorage s;
        host::Engine e{s};
        content::register_scenes(e);
        s.set_int("NumberOfStage", c.stage);
        ASSERT_TRUE(e.load_scene_now(3));
        e.step();
        skip_dialogue(e);
        for (int i = 0; i < 90; ++i) e.step();  // the first wave arrives a second after its aura
        std::vector<std::string> seen;
        for (host::GameObject* o : e.scene().all_with_tag("Void")) seen.push_back(o->name());
        std::sort(seen.begin(), seen.end());
        std::vector<std::string> want = c.first;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(seen, want) << "stage " << c.stage;
    }
}

}  // namespace

// A stranger's first battle: once the dialogue is through and the battle has run a moment, a
// caption says to tap a card and an arrow stands over the leftmost card the mana pays, until the
// first Guardian takes the lane. Later stages have no hint.
TEST_F(BattleScene, TheFirstStageShowsWhichCardToTapUntilTheFirstSummon) {
    enter(1, {3, 4, 0, 0, 0});  // Novil costs 3, Alexis 2
    host::GameObject& caption = named("SummonHintCaption");
    host::GameObject& arrow = named("SummonHintArrow");
    auto& pool = named("ManaGroup").require<game::ManaRegen>();
    run(1);
    EXPECT_FALSE(caption.active());
    EXPECT_FALSE(arrow.active());

    run(1.2);
    ASSERT_TRUE(caption.active());
    ASSERT_TRUE(arrow.active());
    const host::Vec3 card1 = named("CardSlot1").transform().position;
    EXPECT_FLOAT_EQ(arrow.transform().position.x, card1.x);
    EXPECT_LT(arrow.transform().position.y, card1.y - 100);  // above the card's top edge

    // Too little mana for Novil: the arrow moves to Alexis; for neither, it goes, the caption stays.
    pool.mana = 2;
    run(0.05);
    EXPECT_FLOAT_EQ(arrow.transform().position.x, named("CardSlot2").transform().position.x);
    pool.mana = 0;
    run(0.05);
    EXPECT_FALSE(arrow.active());
    EXPECT_TRUE(caption.active());

    pool.mana = 2;
    engine.queue_press(named("CardSlot2"));
    run(1);
    ASSERT_EQ(names_with_tag("Guardian").size(), 1u);
    EXPECT_FALSE(caption.active());
    EXPECT_FALSE(arrow.active());
    // Gone for good: not back once the lane is empty of Guardians again.
    for (host::GameObject* g : scene().all_with_tag("Guardian")) scene().remove(*g);
    run(1);
    EXPECT_TRUE(names_with_tag("Guardian").empty());
    EXPECT_FALSE(caption.active());
    EXPECT_FALSE(arrow.active());
}

TEST_F(BattleScene, AFirstBattleWithoutCardsShowsNoSummonHint) {
    enter(1, {0, 0, 0, 0, 0});
    run(3);
    EXPECT_FALSE(named("SummonHintCaption").active());
    EXPECT_FALSE(named("SummonHintArrow").active());
}

TEST_F(BattleScene, LaterStagesHaveNoSummonHint) {
    for (int32_t stage : {2, 6}) {
        enter(stage);
        EXPECT_EQ(scene().find_any("SummonHint"), nullptr) << "stage " << stage;
    }
}

// The lost panels advise the Guardians whose element beats what the stage sends (the tuning's
// elements: the grunt earth, the brute fire, the wisp water, the knight and the boss wind), here
// with both languages shown: the Thai sentence, then the English.
TEST_F(BattleScene, TheLostPanelsNameTheGuardiansThatBeatTheStage) {
    engine.settings().set("language", "both");
    const std::pair<int32_t, std::string> cases[] = {
        {1, "Tip: Alexis beats this stage's Void"},
        {2, "Tip: Novil beats"},
        {4, "Tip: Novil and Skull beat this stage's Void"},
        {5, "Tip: Zet and Skull beat"},
        {6, "Tip: Skull beats"},
    };
    for (const auto& [stage, english] : cases) {
        enter(stage);
        for (const char* label : {"DefeatTip", "TimeUpTip"}) {
            const std::string& text = named(label).require<host::Text>().text;
            EXPECT_NE(text.find(english), std::string::npos) << "stage " << stage << ": " << text;
            EXPECT_EQ(text.rfind("เคล็ดลับ: ", 0), 0u) << text;
            EXPECT_NE(text.find(" · Tip: "), std::string::npos) << text;
        }
    }
}

TEST(DefeatTipNames, AreJoinedAsASentenceListsThem) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""},
        {{"Zet"}, "Zet"},
        {{"Zet", "Skull"}, "Zet and Skull"},
        {{"Zet", "Novil", "Skull"}, "Zet, Novil and Skull"},
    };
    for (const auto& [names, sentence] : cases) EXPECT_EQ(content::joined_names(names, "and"), sentence);
}

// The speed-up's face shows its state: the lit toggle while on, the plain button while off.
TEST_F(BattleScene, TheSpeedButtonLooksLitWhileOn) {
    enter(2);
    host::GameObject& speed = named("SpeedButton");
    const auto face = [&] { return speed.require<host::Image>().sprite.name; };
    EXPECT_EQ(face(), "button");
    for (const char* expected : {"button_lit", "button"}) {
        engine.queue_press(speed);
        run(0.1);
        EXPECT_EQ(face(), expected);
    }
}
