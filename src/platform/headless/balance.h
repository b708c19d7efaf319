// balance.h: the balance tool (riftline --balance). It plays every stage with each kind of player
// (balance_player.h) a number of times, on every core, and reports the difficulty curve: a table
// of wins, median battle length and median castle hit points left per stage and player, printed
// and drawn as a chart (balance.svg) with win rate and median length per stage, a line per player.
// The engine keeps one process-wide object table, so battles run in parallel in forked worker
// processes, never in threads; each battle has its own engine.
// Depends on the balance players and the standard library; fork and pipes from POSIX.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/headless/balance_player.h"

namespace platform_headless {

struct BalanceOptions {
    int runs = 20;  // battles per stage and player
    std::vector<int32_t> stages{1, 2, 3, 4, 5, 6};
    std::string out = ".";  // the folder balance.svg goes into
    std::string save;       // the player's save, which the chart must never overwrite (empty: none)
    int jobs = 0;           // worker processes; 0: one per core
    uint64_t seed = 1;      // picks the players' reaction times
};

// The runs of one stage and player.
struct BalanceCell {
    int32_t stage = 0;
    BalancePlayer player = BalancePlayer::idle;
    std::vector<BattleOutcome> battles;

    int wins() const;
    float win_rate() const;  // 0 to 1
    float median_seconds() const;
    float median_castle_left() const;
    // The shortest time the player's castle held from its first blow to its fall, or -1.
    float shortest_castle_hold() const;
};

struct BalanceReport {
    std::vector<BalanceCell> cells;  // stage by stage, the players in kBalancePlayers order
    double wall_seconds = 0;         // how long the runs took
    const BalanceCell* cell(int32_t stage, BalancePlayer player) const;
};

// Plays every battle of `options`, `err` showing the progress. False with a message on `err`
// when the workers cannot be started or one of them fails.
bool run_balance(const BalanceOptions& options, BalanceReport& report, std::ostream& err);

// The table as Markdown: a row per stage, a column per player, each cell "wins/runs, median
// length, median castle hit points left".
std::string balance_table(const BalanceReport& report);

// The chart: two panels (win rate, median battle length) over the stages, one line per player.
std::string balance_svg(const BalanceReport& report);

// The whole tool: runs, prints the table on `out`, writes DIR/balance.svg. Returns the exit status.
int balance_main(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace platform_headless
