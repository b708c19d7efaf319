// balance_player.h: the balance tool's players. Each plays one whole battle of a stage in the real
// battle scene (scene 3), headless: it saves its team, gifts and Guardian levels under the keys the
// team scene and the Guardian page write, skips the opening dialogue through the dialogue's own
// operation, and then presses cards and gifts as a person of its kind would, each decision a
// little late by a seeded reaction time.
// Depends on the host, the game's scene catalogue, the level rules and the battle's behaviours
// (read, never written).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform_headless {

// The kinds of player the balance is measured with.
enum class BalancePlayer : uint8_t {
    eager,          // presses the leftmost card it can pay as soon as it can
    eager_gifts,    // the same, and fires each gift when it is ready and useful
    counter,        // brings the stage's counters and summons the counter to the Void unit in front
    counter_gifts,  // the same, and fires the gifts as the eager player with gifts does: the best play
    tip_team,       // the eager player's way with a team of the Guardians the defeat tip names
    other_team,     // the same with a team of the Guardians the tip leaves out
    hesitant,       // the eager player's choice, one card every 7 to 9 s
    one_card,       // a team of one card (Zet), summoned whenever the mana allows
    idle,           // presses nothing
};
std::string_view player_name(BalancePlayer p);

// How far the player's Guardians are raised on the Guardian page.
enum class LevelPlan : uint8_t {
    first,   // every Guardian at level 1, as a new game starts them
    bought,  // the levels the rewards of the stages before this one pay for (bought_levels)
};
std::string_view plan_name(LevelPlan plan);

// Card numbers of slots 1 to 5, 0 for an empty slot.
using Team = std::array<int32_t, 5>;
// Levels by card number: element n - 1 is card n's.
using Levels = std::array<int32_t, 4>;

// How one battle ended.
struct BattleOutcome {
    bool won = false;         // the enemy castle fell
    float seconds = 0;        // game time from the end of the dialogue to the end of the battle
    int32_t castle_left = 0;  // the player's castle's hit points at the end (0 once fallen)
    int32_t enemy_left = 0;   // the enemy castle's hit points at the end (0 once fallen)
    // Seconds from the first blow on a castle to its fall; -1 when it did not fall. The player's
    // castle's figure in an idle battle shows how long a gate holds against the first Void unit.
    float castle_held = -1;
    float enemy_held = -1;
    int32_t stars = 0;  // the victory panel's stars, 0 for a battle not won
    Team team{};        // the team it was played with
    Levels levels{};    // the Guardians' levels it was played with
};

// The team `player` brings to `stage`: the counters are worked out in the battle scene itself
// (from its stage set-up, its Guardian templates and the defeat tip's own choice).
Team team_for(BalancePlayer player, int32_t stage);

// The levels a player who won each stage before `stage` once, drew the middle of each reward range
// and spent it all on the Guardian page, has: the team's cards are raised in slot order, each as far
// as the money goes before the next, with the prices of assets/tuning/levels.txt.
Levels bought_levels(int32_t stage, const Team& team);

// Plays battle number `run` of `stage` with `player` at the levels of `plan`. The run number and
// `seed` pick the reaction times, so a battle repeats exactly.
BattleOutcome play_balance_battle(int32_t stage, BalancePlayer player, int run, uint64_t seed,
                                  LevelPlan plan = LevelPlan::first);

}  // namespace platform_headless
