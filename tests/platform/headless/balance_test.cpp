// Tests of the balance tool: a small run (a few battles of two stages) on worker threads, its
// table and its chart; and the castles of the tuned battle, which must hold a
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
#include "content/scenes/scenes.h"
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
        o.seeds = {5};
        return o;
    }
    // One run shared by the tests below: it plays 72 battles.
    static const BalanceReport& report() {
        static const BalanceReport r = [] {
            BalanceReport out;
            std::ostringstream err;
            EXPECT_TRUE(run_balance(options(3), out, err)) << err.str();
            return out;
        }();
        return r;
    }
    static constexpr BalanceLine kIdle{BalancePlayer::idle, LevelPlan::first};
    static constexpr BalanceLine kEager{BalancePlayer::eager, LevelPlan::first};
};

TEST_F(SmallRun, PlaysEveryStageAndLineTheGivenNumberOfTimes) {
    const BalanceReport& r = report();
    ASSERT_EQ(r.cells.size(), 2 * kBalanceLines.size());
    for (int32_t stage : {1, 6})
        for (const BalanceLine& line : kBalanceLines) {
            const BalanceCell* c = r.cell(stage, line);
            ASSERT_NE(c, nullptr) << stage << " " << line_name(line);
            EXPECT_EQ(c->battles.size(), 3u) << stage << " " << line_name(line);
            EXPECT_EQ(c->seed, 5u);
        }
    EXPECT_EQ(r.cell(2, kEager), nullptr);
    EXPECT_EQ(r.stages(), (std::vector<int32_t>{1, 6}));
}

TEST_F(SmallRun, EveryBattleEndsAsTheBattleSceneEndsIt) {
    for (const BalanceCell& c : report().cells)
        for (const BattleOutcome& b : c.battles) {
            SCOPED_TRACE("stage " + std::to_string(c.stage) + ", " + line_name(c.line));
            // A win is the enemy castle's fall before the time-out; a loss is the player's
            // castle's fall or the time-out (which comes half a second before the three minutes).
            EXPECT_GT(b.seconds, 1);
            EXPECT_LT(b.seconds, 181);
            if (b.won) {
                EXPECT_EQ(b.enemy_left, 0);
                EXPECT_LT(b.seconds, 179.5);
                // The victory panel's own stars: one for the win, and the other two as it judged.
                EXPECT_GE(b.stars, 1);
                EXPECT_LE(b.stars, 3);
                EXPECT_EQ(b.stars == 3, b.seconds <= 120.5f && b.castle_left > 0) << b.seconds << " s";
            } else {
                EXPECT_TRUE(b.castle_left == 0 || b.seconds > 179.4) << b.seconds << " s, " << b.castle_left;
                EXPECT_EQ(b.stars, 0);
            }
            // Level 1 is every Guardian at level 1; before stage 2 no reward has bought a level.
            if (c.line.plan == LevelPlan::first || c.stage == 1) {
                EXPECT_EQ(b.levels, (Levels{1, 1, 1, 1}));
            }
        }
}

TEST_F(SmallRun, NobodyWinsByPressingNothingAndPlayingBeatsIdling) {
    for (int32_t stage : {1, 6}) {
        const BalanceCell* idle = report().cell(stage, kIdle);
        EXPECT_EQ(idle->wins(), 0) << stage;
        // The Void walks up to the undefended gate and brings it down.
        for (const BattleOutcome& b : idle->battles) {
            EXPECT_EQ(b.castle_left, 0) << stage;
            EXPECT_GE(b.castle_held, 8) << stage << ": the gate fell too soon after the first blow";
        }
    }
    EXPECT_EQ(report().cell(1, kEager)->wins(), 3);
}

// The battles are played on worker threads; which worker plays which battle, and beside which
// others, must not change it.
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
            EXPECT_EQ(a.stars, b.stars);
        }
    EXPECT_NE(err.str().find("balance: 72/72 battles"), std::string::npos) << err.str();
}

TEST_F(SmallRun, TheTableShowsEachCellsWinsStarsMedianLengthAndCastleLeft) {
    const std::string table = balance_table(report());
    for (const BalanceLine& line : kBalanceLines)
        EXPECT_NE(table.find("| " + line_name(line) + " |"), std::string::npos) << line_name(line);
    const BalanceCell* one = report().cell(1, kEager);
    const BalanceCell* six = report().cell(6, kEager);
    char cells[200];
    std::snprintf(cells, sizeof cells,
                  "| eager, level 1 | %d/3, 3* %d, %.0f s, %.0f hp | %d/3, 3* %d, %.0f s, %.0f hp |",
                  one->wins(), one->three_stars(), one->median_seconds(), one->median_castle_left(),
                  six->wins(), six->three_stars(), six->median_seconds(), six->median_castle_left());
    EXPECT_NE(table.find(cells), std::string::npos) << cells << "\n" << table;
    EXPECT_NE(table.find("| stage 1 | stage 6 (boss) |"), std::string::npos) << table;
    EXPECT_EQ(table.find("stage 2"), std::string::npos);
}

TEST_F(SmallRun, TheChartDrawsALinePerPlayerAndLevelsInEachPanelWithALegend) {
    const std::string svg = balance_svg(report());
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(count(svg, "<polyline"), 3 * kBalanceLines.size());
    for (const char* label : {"win rate (%)", "wins with three stars (%)", "median battle length (s)",
                              "stage", "3 battles per line and stage, seed 5<"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    for (const BalanceLine& line : kBalanceLines)
        // The label between > and <, appended (GCC 12 at -O3 warns, -Wrestrict, on ">" + std::string).
        EXPECT_GE(count(svg, (std::string(">") += line_name(line)) += "<"), 1u)
            << "legend: " << line_name(line);
    // Each line has a point per stage played.
    const size_t line = svg.find("<polyline");
    const size_t points = svg.find("points=\"", line) + 8;
    const std::string list = svg.substr(points, svg.find('"', points) - points);
    EXPECT_EQ(count(list, ","), 2u) << list;
}

// Several seeds: each plays its own battles, the table and the chart put them together.
TEST(BalanceSeeds, EachSeedPlaysApartAndThePooledCellHoldsThemAll) {
    BalanceOptions o;
    o.runs = 2;
    o.stages = {1};
    o.jobs = 2;
    o.seeds = {7, 8};
    BalanceReport r;
    std::ostringstream err;
    ASSERT_TRUE(run_balance(o, r, err)) << err.str();
    ASSERT_EQ(r.cells.size(), 2 * kBalanceLines.size());
    const BalanceLine hesitant{BalancePlayer::hesitant, LevelPlan::first};
    const BalanceCell *a = r.cell(1, hesitant, 7), *b = r.cell(1, hesitant, 8);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->battles.front().seconds, b->battles.front().seconds)
        << "the seeds pick other reaction times";
    const BalanceCell all = r.pooled(1, hesitant);
    EXPECT_EQ(all.battles.size(), 4u);
    EXPECT_EQ(all.wins(), a->wins() + b->wins());
    EXPECT_NE(balance_svg(r).find("2 battles per line and stage on each of seeds 7 and 8 (4 together)"),
              std::string::npos);
}

// ---- the checks of the curve, on reports made by hand ----

BattleOutcome battle(bool won, float seconds, int32_t stars = 0) {
    BattleOutcome b;
    b.won = won;
    b.seconds = seconds;
    b.stars = won ? std::max(1, stars) : 0;
    return b;
}

// A report in which every stage and line of every seed is won 40 times in 60 s with one star,
// and the eager player's battles grow by 10 s a stage: every claim holds.
BalanceReport passing(std::vector<uint64_t> seeds) {
    BalanceReport r;
    r.seeds = seeds;
    for (uint64_t seed : seeds)
        for (int32_t stage = 1; stage <= 6; ++stage)
            for (const BalanceLine& line : kBalanceLines) {
                BalanceCell c{stage, line, seed, {}};
                const bool gifts_boss =
                    stage == 6 && line == BalanceLine{BalancePlayer::eager_gifts, LevelPlan::first};
                for (int k = 0; k < 40; ++k)
                    c.battles.push_back(battle(!gifts_boss || k < 30, 50.0f + 10.0f * stage));
                r.cells.push_back(c);
            }
    return r;
}

BalanceCell& at(BalanceReport& r, int32_t stage, BalanceLine line, uint64_t seed) {
    for (BalanceCell& c : r.cells)
        if (c.stage == stage && c.line == line && c.seed == seed) return c;
    throw std::runtime_error("no such cell");
}

const BalanceCheck& claim(const std::vector<BalanceCheck>& checks, const std::string& part) {
    for (const BalanceCheck& c : checks)
        if (c.claim.find(part) != std::string::npos) return c;
    throw std::runtime_error("no claim with " + part);
}

TEST(BalanceChecks, EveryClaimHoldsOnAPassingReport) {
    const std::vector<BalanceCheck> checks = balance_checks(passing({1, 2}));
    EXPECT_EQ(checks.size(), 14u);
    for (const BalanceCheck& c : checks) {
        EXPECT_TRUE(c.played) << c.claim;
        EXPECT_TRUE(c.holds) << c.claim << ": " << c.figures;
    }
    EXPECT_NE(checks_text(checks).find("All 14 checks played hold."), std::string::npos);
}

// Each claim fails when one seed's cells break it, though the seeds together would pass.
TEST(BalanceChecks, AClaimFailsWhenOneSeedBreaksIt) {
    const BalanceLine eager{BalancePlayer::eager, LevelPlan::first};
    const BalanceLine gifts{BalancePlayer::eager_gifts, LevelPlan::first};
    const BalanceLine gifts_bought{BalancePlayer::eager_gifts, LevelPlan::bought};
    const BalanceLine best{BalancePlayer::counter_gifts, LevelPlan::first};
    const BalanceLine tip{BalancePlayer::tip_team, LevelPlan::first};
    const struct {
        const char* claim;
        std::function<void(BalanceReport&)> spoil;  // on seed 2
    } cases[] = {
        {"stage 1 won in 40 to 70 s",
         [&](BalanceReport& r) {
             for (BattleOutcome& b : at(r, 1, eager, 2).battles) b.seconds = 35;
         }},
        {"stage 2 won 90 % of the time or more",
         [&](BalanceReport& r) {
             for (int k = 0; k < 5; ++k) at(r, 2, eager, 2).battles[k].won = false;  // 35/40
         }},
        {"the boss won 85 % of the time or less",
         [&](BalanceReport& r) {
             for (BattleOutcome& b : at(r, 6, gifts, 2).battles) b.won = true;
         }},
        {"levels bought by then: the boss won 95 % of the time or more",
         [&](BalanceReport& r) {
             for (int k = 0; k < 3; ++k) at(r, 6, gifts_bought, 2).battles[k].won = false;  // 37/40
         }},
        {"three stars on the boss",
         [&](BalanceReport& r) {
             for (int k = 0; k < 17; ++k) at(r, 6, best, 2).battles[k].stars = 3;  // 17/40
         }},
        {"stage 5: the tip's",
         [&](BalanceReport& r) {
             at(r, 5, tip, 2).battles[0].won = false;  // 39 against the others' 40
         }},
        {"the median battle grows longer",
         [&](BalanceReport& r) {
             for (BattleOutcome& b : at(r, 4, eager, 2).battles) b.seconds = 100;  // stage 5 is 100 too
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claim);
        BalanceReport r = passing({1, 2});
        c.spoil(r);
        const std::vector<BalanceCheck> checks = balance_checks(r);
        const BalanceCheck& spoilt = claim(checks, c.claim);
        EXPECT_TRUE(spoilt.played);
        EXPECT_FALSE(spoilt.holds) << spoilt.figures;
        EXPECT_NE(spoilt.figures.find("seed 1: "), std::string::npos) << spoilt.figures;
        EXPECT_NE(spoilt.figures.find("seed 2: "), std::string::npos) << spoilt.figures;
        for (const BalanceCheck& other_check : checks)
            if (&other_check != &spoilt) {
                EXPECT_TRUE(other_check.holds) << other_check.claim;
            }
        EXPECT_NE(checks_text(checks).find("  FAILS       " + spoilt.claim), std::string::npos);
        EXPECT_NE(checks_text(checks).find("1 of 14 checks played fail."), std::string::npos);
    }
}

TEST(BalanceChecks, TheTipsTeamMayTieTheOthersAndAClaimOfStagesNotPlayedIsNotJudged) {
    BalanceReport r = passing({3});
    for (BattleOutcome& b : at(r, 6, {BalancePlayer::tip_team, LevelPlan::first}, 3).battles) b.won = false;
    for (BattleOutcome& b : at(r, 6, {BalancePlayer::other_team, LevelPlan::first}, 3).battles) b.won = false;
    EXPECT_TRUE(claim(balance_checks(r), "stage 6: the tip's").holds) << "0/40 against 0/40 is as often";

    // Only stage 1 played: the boss's claims and the curve's growth are not judged.
    std::erase_if(r.cells, [](const BalanceCell& c) { return c.stage != 1; });
    const std::vector<BalanceCheck> checks = balance_checks(r);
    EXPECT_TRUE(claim(checks, "stage 1 won in 40 to 70 s").played);
    EXPECT_TRUE(claim(checks, "stage 1: the tip's").played);
    for (const char* part : {"stage 2 won", "the boss won 85 %", "three stars", "grows longer"})
        EXPECT_FALSE(claim(checks, part).played) << part;
    EXPECT_EQ(checks.size(), 9u);  // stage 1's tip claim alone of the six
    EXPECT_NE(checks_text(checks).find("  not played  "), std::string::npos);
}

// The levels a player has by a stage: what the middle of each reward range of the stages before
// pays for, spent card by card in team order, each raised as far as it goes. Prices of the test's
// own: 5, 6, 7, 8 gold and 0, 1, 2, 3 crystal.
TEST(BoughtLevels, SpendTheRewardsOfTheStagesBeforeCardByCard) {
    namespace fs = std::filesystem;
    const fs::path own = host::Assets().root();
    const fs::path dir = fs::temp_directory_path() / "riftline-balance-levels";
    fs::remove_all(dir);
    fs::create_directories(dir / "tuning");
    std::ofstream(dir / "tuning" / "levels.txt") << "Levels.Share.percent = 10\n"
                                                    "Levels.ToLevel2.gold = 5\nLevels.ToLevel2.crystal = 0\n"
                                                    "Levels.ToLevel3.gold = 6\nLevels.ToLevel3.crystal = 1\n"
                                                    "Levels.ToLevel4.gold = 7\nLevels.ToLevel4.crystal = 2\n"
                                                    "Levels.ToLevel5.gold = 8\nLevels.ToLevel5.crystal = 3\n";
    ::setenv("RIFTLINE_ASSETS", dir.string().c_str(), 1);
    const Team alexis_first{4, 3, 1, 2, 0};
    // Stage 1: nothing won yet.
    EXPECT_EQ(bought_levels(1, alexis_first), (Levels{1, 1, 1, 1}));
    // Stage 2: stage 1 paid 5.5 gold and 0.5 crystal, so 5 and 0: Alexis to level 2.
    EXPECT_EQ(bought_levels(2, alexis_first), (Levels{1, 1, 1, 2}));
    // The boss: 33.5 gold and 3.5 crystal, so 33 and 3. Alexis to level 4 (5 + 6 + 7 gold, 3
    // crystal); then, without crystal, Novil, Skull and Zet to level 2 (5 gold each).
    EXPECT_EQ(bought_levels(6, alexis_first), (Levels{2, 2, 2, 4}));
    // A team of Zet alone spends it all on Zet: to level 4, and level 5's 3 crystal are gone.
    EXPECT_EQ(bought_levels(6, {2, 0, 0, 0, 0}), (Levels{1, 4, 1, 1}));
    ::unsetenv("RIFTLINE_ASSETS");
    fs::remove_all(dir);
}

// The teams the tip's players bring: the Guardians the battle's own defeat tip names, and the rest.
TEST(TipTeams, AreTheTipsGuardiansAndTheOthersCheapestFirst) {
    EXPECT_EQ(team_for(BalancePlayer::tip_team, 5), (Team{1, 2, 0, 0, 0}));    // Skull and Zet
    EXPECT_EQ(team_for(BalancePlayer::other_team, 5), (Team{4, 3, 0, 0, 0}));  // Alexis and Novil
    for (int32_t stage = 1; stage <= 6; ++stage) {
        const Team tip = team_for(BalancePlayer::tip_team, stage),
                   other = team_for(BalancePlayer::other_team, stage);
        std::vector<int32_t> all;
        for (const Team* t : {&tip, &other})
            for (int32_t n : *t)
                if (n) all.push_back(n);
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (std::vector<int32_t>{1, 2, 3, 4})) << "stage " << stage << ": each card on one side";
    }
}

TEST(BalanceMain, WritesTheChartIntoTheFolderAndRefusesAFile) {
    const auto dir = std::filesystem::temp_directory_path() / "riftline-balance-test";
    std::filesystem::remove_all(dir);
    BalanceOptions o;
    o.runs = 1;
    o.stages = {1};
    o.out = (dir / "new").string();
    std::ostringstream out, err;
    // Stage 1's claims hold with the game's tuning, so the tool ends with status 0.
    ASSERT_EQ(balance_main(o, out, err), 0) << err.str() << out.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "new" / "balance.svg"));
    EXPECT_NE(out.str().find("| stage 1 |"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Checks of the curve"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  holds       stage 1: the tip's Alexis"), std::string::npos) << out.str();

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
    fs::copy_file(own / "tuning" / "levels.txt", dir / "tuning" / "levels.txt");
    // A battle starts as the game does, which needs every tuning file.
    fs::copy_file(own / "tuning" / "layout.txt", dir / "tuning" / "layout.txt");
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
