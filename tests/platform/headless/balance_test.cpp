// Tests of the balance tool: a small run (a few battles of two stages) through the worker
// processes, its table and its chart; and the castles of the tuned battle, which must hold a
// while against one unit at the gate.
#include "platform/headless/balance.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "battle/flow/spawn_boss.h"
#include "battle/flow/spawn_character2.h"
#include "battle/lane/castle.h"
#include "battle/lane/my_castle.h"
#include "content/scenes.h"
#include "host/assets.h"
#include "host/engine.h"
#include "host/storage.h"

namespace {

using namespace platform_headless;

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct SmallRun : ::testing::Test {
    static BalanceOptions options(int jobs) {
        BalanceOptions o;
        o.runs = 3;
        o.stages = {1, 6};
        o.jobs = jobs;
        o.seed = 5;
        return o;
    }
    // One run shared by the tests below: it plays 36 battles.
    static const BalanceReport& report() {
        static const BalanceReport r = [] {
            BalanceReport out;
            std::ostringstream err;
            EXPECT_TRUE(run_balance(options(3), out, err)) << err.str();
            return out;
        }();
        return r;
    }
};

TEST_F(SmallRun, PlaysEveryStageAndPlayerTheGivenNumberOfTimes) {
    const BalanceReport& r = report();
    ASSERT_EQ(r.cells.size(), 2 * kBalancePlayers.size());
    for (int32_t stage : {1, 6})
        for (BalancePlayer p : kBalancePlayers) {
            const BalanceCell* c = r.cell(stage, p);
            ASSERT_NE(c, nullptr) << stage << " " << player_name(p);
            EXPECT_EQ(c->battles.size(), 3u) << stage << " " << player_name(p);
        }
    EXPECT_EQ(r.cell(2, BalancePlayer::eager), nullptr);
}

TEST_F(SmallRun, EveryBattleEndsAsTheBattleSceneEndsIt) {
    for (const BalanceCell& c : report().cells)
        for (const BattleOutcome& b : c.battles) {
            SCOPED_TRACE("stage " + std::to_string(c.stage) + ", " + std::string(player_name(c.player)));
            // A win is the enemy castle's fall before the time-out; a loss is the player's
            // castle's fall or the time-out (which comes half a second before the three minutes).
            EXPECT_GT(b.seconds, 1);
            EXPECT_LT(b.seconds, 181);
            if (b.won) {
                EXPECT_EQ(b.enemy_left, 0);
                EXPECT_LT(b.seconds, 179.5);
            } else {
                EXPECT_TRUE(b.castle_left == 0 || b.seconds > 179.4) << b.seconds << " s, " << b.castle_left;
            }
        }
}

TEST_F(SmallRun, NobodyWinsByPressingNothingAndPlayingBeatsIdling) {
    for (int32_t stage : {1, 6}) {
        const BalanceCell* idle = report().cell(stage, BalancePlayer::idle);
        EXPECT_EQ(idle->wins(), 0) << stage;
        // The Void walks up to the undefended gate and brings it down.
        for (const BattleOutcome& b : idle->battles) {
            EXPECT_EQ(b.castle_left, 0) << stage;
            EXPECT_GE(b.castle_held, 8) << stage << ": the gate fell too soon after the first blow";
        }
    }
    EXPECT_EQ(report().cell(1, BalancePlayer::eager)->wins(), 3);
}

// The battles are played in worker processes; which worker plays which battle must not change it.
TEST_F(SmallRun, TheSameSeedGivesTheSameBattlesWhateverTheNumberOfWorkers) {
    BalanceReport one;
    std::ostringstream err;
    ASSERT_TRUE(run_balance(options(1), one, err)) << err.str();
    ASSERT_EQ(one.cells.size(), report().cells.size());
    for (size_t i = 0; i < one.cells.size(); ++i)
        for (size_t k = 0; k < one.cells[i].battles.size(); ++k) {
            const BattleOutcome &a = one.cells[i].battles[k], &b = report().cells[i].battles[k];
            EXPECT_EQ(a.won, b.won);
            EXPECT_FLOAT_EQ(a.seconds, b.seconds) << "cell " << i << " run " << k;
            EXPECT_EQ(a.castle_left, b.castle_left);
        }
    EXPECT_NE(err.str().find("balance: 36/36 battles"), std::string::npos) << err.str();
}

TEST_F(SmallRun, TheTableShowsEachCellsWinsMedianLengthAndCastleLeft) {
    const std::string table = balance_table(report());
    for (BalancePlayer p : kBalancePlayers)
        EXPECT_NE(table.find(std::string(player_name(p))), std::string::npos);
    const BalanceCell* c = report().cell(6, BalancePlayer::eager);
    char cell[80];
    std::snprintf(cell, sizeof cell, " %d/3, %.0f s, %.0f hp |", c->wins(), c->median_seconds(),
                  c->median_castle_left());
    const size_t row = table.find("\n| 6 |");
    ASSERT_NE(row, std::string::npos) << table;
    EXPECT_EQ(table.find(cell, row), row + 6) << table;  // eager is the first column
    EXPECT_EQ(table.find("| 2 |"), std::string::npos);
}

TEST_F(SmallRun, TheChartDrawsALinePerPlayerInEachPanelWithALegend) {
    const std::string svg = balance_svg(report());
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(count(svg, "<polyline"), 2 * kBalancePlayers.size());
    for (const char* label : {"win rate (%)", "median battle length (s)", "stage"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    for (BalancePlayer p : kBalancePlayers)
        // The label between > and <, appended (GCC 12 at -O3 warns, -Wrestrict, on ">" + std::string).
        EXPECT_GE(count(svg, (std::string(">") += player_name(p)) += "<"), 1u)
            << "legend: " << player_name(p);
    // Each line has a point per stage played.
    const size_t line = svg.find("<polyline");
    const size_t points = svg.find("points=\"", line) + 8;
    const std::string list = svg.substr(points, svg.find('"', points) - points);
    EXPECT_EQ(count(list, ","), 2u) << list;
}

TEST(BalanceMain, WritesTheChartIntoTheFolderAndRefusesAFile) {
    const auto dir = std::filesystem::temp_directory_path() / "riftline-balance-test";
    std::filesystem::remove_all(dir);
    BalanceOptions o;
    o.runs = 1;
    o.stages = {1};
    o.out = (dir / "new").string();
    std::ostringstream out, err;
    ASSERT_EQ(balance_main(o, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "new" / "balance.svg"));
    EXPECT_NE(out.str().find("| 1 |"), std::string::npos) << out.str();

    std::ofstream(dir / "file") << "x";
    o.out = (dir / "file").string();
    std::ostringstream out2, err2;
    EXPECT_EQ(balance_main(o, out2, err2), 2);
    EXPECT_NE(err2.str().find("--out expects a folder"), std::string::npos) << err2.str();
    std::filesystem::remove_all(dir);
}

// The chart is an output like any other: it never lands on the player's save, and a link at its
// name is replaced by the chart, never followed onto the file it points to.
TEST(BalanceMain, TheChartNeverOverwritesTheSaveNorFollowsALink) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("riftline-balance-outputs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    BalanceOptions o;
    o.runs = 1;
    o.stages = {1};
    o.out = dir.string();
    o.save = (dir / "balance.svg").string();  // a save whose name is the chart's
    std::ofstream(o.save) << "the player's save";
    std::ostringstream out, err;
    EXPECT_EQ(balance_main(o, out, err), 2);
    EXPECT_EQ(err.str(), "riftline: --out expects a file other than the saved game, but \"" + o.save +
                             "\" is \"" + o.save + "\"\n");
    std::ifstream in(o.save);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's save");

    // A damaged save moved aside beside the save is the save's too.
    o.save = (dir / "balance").string();
    std::ostringstream out2, err2;
    EXPECT_EQ(balance_main(o, out2, err2), 2);
    EXPECT_NE(err2.str().find("expects a file other than the saved game"), std::string::npos) << err2.str();

    const fs::path target = dir / "kept.txt";
    std::ofstream(target) << "not a chart";
    fs::remove(dir / "balance.svg");
    fs::create_symlink(target, dir / "balance.svg");
    o.save = (dir / "riftline.save").string();
    std::ostringstream out3, err3;
    ASSERT_EQ(balance_main(o, out3, err3), 0) << err3.str();
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a chart");
    EXPECT_FALSE(fs::is_symlink(dir / "balance.svg"));
    std::ifstream chart(dir / "balance.svg");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(chart), {}).rfind("<svg", 0), 0u);
    fs::remove_all(dir);
}

// The environment's assets folder for the length of a test.
struct AssetsFolder {
    explicit AssetsFolder(const std::string& path) { ::setenv("RIFTLINE_ASSETS", path.c_str(), 1); }
    ~AssetsFolder() { ::unsetenv("RIFTLINE_ASSETS"); }
};

// The battles measure the tuning of the assets folder that RIFTLINE_ASSETS names, as the game
// would play it, so that a tuning can be tried without touching the game's own files.
TEST(BalanceMain, PlaysWithTheTuningOfTheAssetsFolderTheEnvironmentNames) {
    namespace fs = std::filesystem;
    const fs::path own = host::Assets().root();
    const fs::path dir = fs::temp_directory_path() / "riftline-balance-assets";
    fs::remove_all(dir);
    fs::create_directories(dir / "tuning");
    for (const char* part : {"art", "text"})
        fs::create_directory_symlink(fs::absolute(own / part), dir / part);
    fs::copy_file(own / "tuning" / "lane.txt", dir / "tuning" / "lane.txt");
    fs::copy_file(own / "tuning" / "battle.txt", dir / "tuning" / "battle.txt");
    std::ofstream(dir / "tuning" / "battle.txt", std::ios::app) << "\nPlayerCastle.MyCastle.hp = 1234\n";

    const BattleOutcome own_tuning = play_balance_battle(1, BalancePlayer::eager, 0, 1);
    ASSERT_TRUE(own_tuning.won);
    EXPECT_NE(own_tuning.castle_left, 1234);
    {
        AssetsFolder folder(dir.string());
        const BattleOutcome tried = play_balance_battle(1, BalancePlayer::eager, 0, 1);
        EXPECT_TRUE(tried.won);
        EXPECT_EQ(tried.castle_left, 1234) << "the player's castle kept its hit points untouched";
    }
    fs::remove_all(dir);
}

TEST(BalanceMain, RefusesToPlayWithoutTheTuningFiles) {
    AssetsFolder folder("/nonexistent/riftline-assets");
    BalanceOptions o;
    o.runs = 1;
    o.stages = {1};
    o.out = (std::filesystem::temp_directory_path() / "riftline-balance-none").string();
    std::ostringstream out, err;
    EXPECT_EQ(balance_main(o, out, err), 3);
    EXPECT_NE(err.str().find("the balance tool cannot play without /nonexistent/riftline-assets/tuning/"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
    std::filesystem::remove_all(o.out);
}

// ---- the castles of the tuned battle ----

// Seconds from the first blow on the castle tagged `castle_tag` to its fall, with one copy of
// the unit template `unit` placed in front of it and nothing else on the lane, in the battle of
// `stage` (its castles as that stage's tuning gives them; its wave spawners are taken away before
// they send anything); a castle still standing after a minute counts the time since that blow.
// -1 when the unit never struck it.
float castle_hold(int32_t stage, const std::string& unit, const std::string& castle_tag, float x,
                  host::Vec3 rotation) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    content::register_scenes(engine);
    storage.set_int("NumberOfStage", stage);
    EXPECT_TRUE(engine.load_scene_now(3));
    engine.step();
    host::Scene& scene = engine.scene();
    for (host::GameObject* o : scene.objects())
        if (o->get<game::SpawnCharacter2>() || o->get<game::SpawnBoss>() || o->tag == "Void")
            scene.remove(*o);
    if (host::GameObject* d = scene.find("Dialogue")) engine.call_operation(*d, "Dialogue.SkipStory");
    host::GameObject* original = scene.find_any(unit);
    EXPECT_NE(original, nullptr) << unit;
    if (!original) return -1;
    // The castle removes itself at the end of the frame it falls in: reach it through checked
    // references, and count a castle that is gone as fallen.
    host::Ref<game::Castle> enemy = scene.find_with_tag("Castle");
    host::Ref<game::MyCastle> mine = scene.find_with_tag("MyCastle");
    // Where the unit's centre walks: the height of the gates the game places units at.
    const float y = scene.find_any(unit == "VoidBoss" ? "BossSpawnPoint" : "GuardianGate")->position().y;
    scene.instantiate(*original, {x, y, 0}, rotation);
    auto hp = [&]() -> int32_t {
        if (castle_tag == "Castle") return enemy.try_get() ? enemy.try_get()->hp : 0;
        return mine.try_get() ? mine.try_get()->hp : 0;
    };
    const int32_t start = hp();
    float first = -1;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        engine.step();
        const float now = static_cast<float>(frame) / 60;
        if (engine.scene().count_with_tag("Void") > (castle_tag == "MyCastle" ? 1u : 0u)) {
            ADD_FAILURE() << "stage " << stage << " sent a Void unit into the test";
            return -1;
        }
        if (first < 0 && hp() < start) first = now;
        if (hp() <= 0) return now - first;
    }
    return first < 0 ? -1 : 60 - first;
}

// Every stage's castles (stage 0 is a battle of no stage, with the castles' values for every stage).
TEST(TunedCastles, EachCastleHoldsAtLeastEightSecondsAgainstOneUnit) {
    for (int32_t stage = 0; stage <= 6; ++stage) {
        // Guardians come in turned to face the enemy castle at the left end; Void units unturned.
        for (const char* g : {"Skull", "Zet", "Novil", "Alexis"}) {
            const float held = castle_hold(stage, g, "Castle", -2.5f, {0, 180, 0});
            std::printf("stage %d, %s alone: the enemy castle holds %.1f s\n", stage, g, held);
            EXPECT_GE(held, 8) << "stage " << stage << ": " << g << " felled the enemy castle in " << held
                               << " s";
        }
        for (const char* v : {"VoidGrunt", "VoidBrute", "VoidWisp", "VoidKnight", "VoidBoss"}) {
            const float held = castle_hold(stage, v, "MyCastle", 2.5f, {0, 0, 0});
            std::printf("stage %d, %s alone: the player's castle holds %.1f s\n", stage, v, held);
            EXPECT_GE(held, 8) << "stage " << stage << ": " << v << " felled the player's castle in " << held
                               << " s";
        }
    }
}

}  // namespace
