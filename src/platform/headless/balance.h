// balance.h: the balance tool (riftline --balance). It plays every stage with each kind of player
// (balance_player.h), at level 1 and some of them also at the levels bought by then, a number of
// times on each of one or more seeds, on every core, and reports the difficulty curve: a table of
// wins, three-star wins, median battle length and median castle hit points left per stage and
// line, the curve's checks (balance_checks) and a chart (balance.svg) of the win rate, the
// three-star rate and the median length per stage, a line per player and levels.
// Each battle has an engine of its own, made, played and ended on one worker thread; the threads
// share nothing of the game (each engine keeps its own objects, class-level values and random
// source), so the same seed gives the same table whatever the number of threads.
// Depends on the balance players and the standard library; the chart's file from POSIX.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/headless/balance_player.h"

namespace platform_headless {

struct BalanceOptions {
    int runs = 20;  // battles per stage and line, on each seed
    std::vector<int32_t> stages{1, 2, 3, 4, 5, 6};
    std::string out = ".";           // the folder balance.svg goes into
    std::string save;                // the player's save, which the chart must never overwrite (empty: none)
    int jobs = 0;                    // worker threads; 0: one per core
    std::vector<uint64_t> seeds{1};  // each picks the players' reaction times for a run of its own
};

// One line of the curve: a kind of player at a level plan.
struct BalanceLine {
    BalancePlayer player = BalancePlayer::idle;
    LevelPlan plan = LevelPlan::first;
    bool operator==(const BalanceLine&) const = default;
};
// Every player at level 1, and the eager players and the best one also at the levels bought by then.
inline constexpr std::array<BalanceLine, 12> kBalanceLines{{
    {BalancePlayer::eager, LevelPlan::first},
    {BalancePlayer::eager, LevelPlan::bought},
    {BalancePlayer::eager_gifts, LevelPlan::first},
    {BalancePlayer::eager_gifts, LevelPlan::bought},
    {BalancePlayer::counter, LevelPlan::first},
    {BalancePlayer::counter_gifts, LevelPlan::first},
    {BalancePlayer::counter_gifts, LevelPlan::bought},
    {BalancePlayer::tip_team, LevelPlan::first},
    {BalancePlayer::other_team, LevelPlan::first},
    {BalancePlayer::hesitant, LevelPlan::first},
    {BalancePlayer::one_card, LevelPlan::first},
    {BalancePlayer::idle, LevelPlan::first},
}};
// "eager, level 1", "eager with gifts, levels bought"...
std::string line_name(const BalanceLine& line);

// The runs of one stage and line on one seed (or on all of them together, BalanceReport::pooled).
struct BalanceCell {
    int32_t stage = 0;
    BalanceLine line;
    uint64_t seed = 0;
    std::vector<BattleOutcome> battles;

    int wins() const;
    float win_rate() const;   // 0 to 1
    int three_stars() const;  // wins with all three of the victory panel's stars
    float three_star_rate() const;
    float median_seconds() const;
    float median_won_seconds() const;  // of the wins alone; 0 without one
    float median_castle_left() const;
    // The shortest time the player's castle held from its first blow to its fall, or -1.
    float shortest_castle_hold() const;
};

struct BalanceReport {
    std::vector<uint64_t> seeds;
    std::vector<BalanceCell> cells;  // seed by seed, stage by stage, the lines in kBalanceLines order
    double wall_seconds = 0;         // how long the runs took
    const BalanceCell* cell(int32_t stage, BalanceLine line, uint64_t seed) const;
    // The first seed's cell, for a report of one seed.
    const BalanceCell* cell(int32_t stage, BalanceLine line) const;
    // The cell's battles of every seed together; no battles when the stage or line was not played.
    BalanceCell pooled(int32_t stage, BalanceLine line) const;
    std::vector<int32_t> stages() const;  // as played, in order
};

// Plays every battle of `options`, `err` showing the progress. False with a message on `err`
// when no worker can be started or a battle fails.
bool run_balance(const BalanceOptions& options, BalanceReport& report, std::ostream& err);

// The table as Markdown, of every seed's battles together: a row per line, a column per stage,
// each cell "wins/runs, three-star wins, median length, median castle hit points left"; then
// the undefended castle's hold and the levels the eager players bought for each stage.
std::string balance_table(const BalanceReport& report);

// One claim the curve must hold, judged on each seed's cells apart.
struct BalanceCheck {
    std::string claim;
    std::string figures;  // what each seed measured
    bool played = true;   // false when the run left out a stage or line the claim needs
    bool holds = false;
};
// The curve's claims: the eager player at level 1 without gifts wins stage 1 in 40 to 70 s (the
// median of its wins) and stages 1 to 3 nine times in ten or more; with gifts it wins the boss at
// most 85 % of the time at level 1 and at least 95 % at the levels bought by then; no player at
// level 1 takes the boss's three stars more than 40 % of the time; on every stage the team of the
// Guardians the defeat tip names wins at least as often as the team of the others, both played
// the eager player's way; and the eager player's median battle grows longer from stage to stage.
std::vector<BalanceCheck> balance_checks(const BalanceReport& report);
// The checks as lines of text, "holds", "FAILS" or "not played" first.
std::string checks_text(const std::vector<BalanceCheck>& checks);

// The chart: three panels (win rate, three-star rate, median battle length) over the stages, one
// line per player and levels, of every seed's battles together.
std::string balance_svg(const BalanceReport& report);

// The whole tool: runs, prints the table and the checks on `out`, writes DIR/balance.svg. Returns
// the exit status: 1 when a check that was played does not hold.
int balance_main(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace platform_headless
