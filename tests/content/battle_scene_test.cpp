// The battle scene as built: its named parts and their wiring, the card bar dressed from the saved
// team, each stage's own enemies, and the balance of the tuning file, shown by a simple bot that
// plays whole battles by pressing cards whenever the mana allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/flow/mana_regen.h"
#include "battle/flow/pause_menu.h"
#include "battle/flow/spawn_character.h"
#include "battle/flow/take_gift.h"
#include "battle/flow/timer.h"
#include "battle/lane/castle.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/my_castle.h"
#include "content/scenes.h"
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
    // Both castles at their ends with their 300 hit points and full bars.
    host::GameObject* enemy = scene().find_with_tag("Castle");
    host::GameObject* mine = scene().find_with_tag("MyCastle");
    ASSERT_TRUE(enemy && mine);
    EXPECT_LT(enemy->position().x, mine->position().x);
    EXPECT_EQ(enemy->require<game::Castle>().hp, 300);
    EXPECT_EQ(mine->require<game::MyCastle>().hp, 300);
    EXPECT_FLOAT_EQ(enemy->require<game::Castle>().HealthSlider->Hpslider->max, 300);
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
            EXPECT_TRUE(info->operations.count(op.substr(op.find('.') + 1))) << o->name() << " " << op;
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

// ---- balance ------------------------------------------------------------------------------------

// A simple player. It takes the cards of its team in turn, and presses the next one as soon as
// the pool holds its cost and the card rests no more; with `gifts` it also presses each gift
// whenever the gift is ready. `patience` is the least time between two presses (a hesitant new
// player waits), `first_press` how long it looks at the lane before it starts and `first_card`
// which card it plays first: players differ in their timing and order, and a balance that only
// one timing wins is no balance.
struct Player {
    bool gifts = false;
    double patience = 0;
    double first_press = 0;
    bool idle = false;      // never presses anything
    size_t first_card = 0;  // the slot it starts its round of the cards with
};

struct Outcome {
    bool won = false;
    bool lost = false;
    double seconds = 0;
    int32_t castle_left = 0;  // the player's castle's hit points at the end
};

Outcome play(int32_t stage, const Player& player, Team team = kFullTeam) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    content::register_scenes(engine);
    storage.set_int("NumberOfStage", stage);
    for (int k = 0; k < 5; ++k) storage.set_int("No" + std::to_string(k + 1), team[k]);
    storage.set_int("GiftNo1", 1);  // the burst
    storage.set_int("GiftNo2", 2);  // heal and strengthen
    engine.load_scene_now(3);
    engine.step();
    skip_dialogue(engine);
    host::Scene& scene = engine.scene();
    auto& menu = scene.find("PauseButton")->require<game::PauseMenu>();
    auto& pool = scene.find("ManaGroup")->require<game::ManaRegen>();
    auto& timer = scene.find_any("Timer")->require<game::Timer>();
    host::Ref<game::MyCastle> mine = scene.find_with_tag("MyCastle");
    std::vector<host::GameObject*> cards, gifts;
    for (int k = 1; k <= 5; ++k) cards.push_back(scene.find("CardSlot" + std::to_string(k)));
    for (int g = 1; g <= 2; ++g) gifts.push_back(scene.find("GiftSlot" + std::to_string(g)));

    Outcome out;
    size_t next = player.first_card % cards.size();
    double last_press = -1e9;
    const double start = engine.clock().game_time;
    for (int frame = 0; frame < 60 * 200; ++frame) {
        out.won = menu.EndmenuUI->active_self();
        out.lost = menu.BadEndMenuUI->active_self() || timer.Lose->active_self();
        if (out.won || out.lost) break;
        const double now = engine.clock().game_time - start;
        auto& card = cards[next]->require<game::SpawnCharacter>();
        if (!player.idle && now >= player.first_press && now - last_press >= player.patience &&
            !card.IsCooldown && !card.CanSummon && pool.mana >= card.manacost) {
            engine.queue_press(*cards[next]);
            last_press = now;
            next = (next + 1) % cards.size();
        }
        if (player.gifts && now >= player.first_press)
            for (host::GameObject* g : gifts) {
                auto& gift = g->require<game::TakeGift>();
                if (!gift.IsCooldown && !gift.Canusegift) engine.queue_press(*g);
            }
        engine.step();
    }
    out.seconds = engine.clock().game_time - start;
    // The castle removes itself once it falls: read it through a checked reference.
    out.castle_left = mine.try_get() ? std::max(0, mine.try_get()->hp) : 0;
    return out;
}

struct Record {
    int wins = 0;
    int games = 0;
    double slowest_win = 0;
    double fastest_win = 1e9;
    int32_t least_castle_left = 300;
    std::string text() const {
        char line[120];
        if (wins == 0) {
            std::snprintf(line, sizeof line, "won %d of %d", wins, games);
        } else {
            std::snprintf(line, sizeof line, "won %d of %d in %.0f-%.0f s, castle >= %d", wins, games,
                          fastest_win, slowest_win, least_castle_left);
        }
        return line;
    }
};

// Plays a stage ten times: starting with each of the five cards, at once and after a look of
// 2.5 seconds.
Record record(int32_t stage, Player player, Team team = kFullTeam) {
    Record r;
    for (size_t card = 0; card < 5; ++card)
        for (double delay : {0.0, 2.5}) {
            player.first_card = card;
            player.first_press = delay;
            Outcome o = play(stage, player, team);
            ++r.games;
            if (!o.won) continue;
            ++r.wins;
            r.slowest_win = std::max(r.slowest_win, o.seconds);
            r.fastest_win = std::min(r.fastest_win, o.seconds);
            r.least_castle_left = std::min(r.least_castle_left, o.castle_left);
        }
    return r;
}

// The balance of assets/tuning/battle.txt. Four players: one who presses every card as soon as
// the mana allows (eager), the same using the gifts too, a hesitant one who presses a card at most
// every 12 seconds and never a gift (slow), and one who presses nothing (idle).
TEST(BattleBalance, ANewPlayerWinsStageOneAndTheBossIsHardButFair) {
    const Player eager, with_gifts{true, 0, 0, false, 0}, slow{false, 12, 0, false, 0},
        idle{false, 0, 0, true, 0};
    for (int32_t stage = 1; stage <= 6; ++stage) {
        const Record e = record(stage, eager), g = record(stage, with_gifts), s = record(stage, slow);
        const Outcome i = play(stage, idle);
        std::printf("stage %d | eager: %s | eager with gifts: %s | slow: %s | idle: %s after %.0f s\n", stage,
                    e.text().c_str(), g.text().c_str(), s.text().c_str(), i.won ? "won" : "lost", i.seconds);
        SCOPED_TRACE("stage " + std::to_string(stage));
        // Every stage can be won by plain play, and the gifts only help.
        EXPECT_GE(e.wins, e.games / 2);
        EXPECT_GE(g.wins, e.wins);
        // The Void is a threat: doing nothing loses, and soon.
        EXPECT_TRUE(i.lost);
        EXPECT_LT(i.seconds, 60);
        if (stage == 1) {
            // A new player wins the first stage, hesitant or not.
            EXPECT_EQ(e.wins, e.games);
            EXPECT_GE(s.wins, s.games - 1);
        }
        if (stage >= 4) {
            // The later stages want a quick hand.
            EXPECT_LE(s.wins, s.games / 4);
        }
        if (stage == 6) {
            // The boss: the eager player wins, but only after a long fight.
            EXPECT_GT(e.fastest_win, 90);
        }
    }
}

}  // namespace

// The elements matter: a team of one card alone, played eagerly, meets a stage it cannot win.
TEST(BattleBalance, NoSingleCardWinsEveryStage) {
    for (int32_t card = 1; card <= 4; ++card) {
        const Team team{card, card, card, card, card};
        std::string lost_stages;
        for (int32_t stage = 1; stage <= 6; ++stage)
            if (!play(stage, Player{}, team).won) (lost_stages += ' ') += std::to_string(stage);
        std::printf("card %d alone loses stages:%s\n", card, lost_stages.c_str());
        EXPECT_FALSE(lost_stages.empty()) << "card " << card << " alone wins every stage";
        EXPECT_TRUE(play(1, Player{}, team).won) << "card " << card << " alone should still win stage 1";
    }
}
