// balance_player.h: the balance tool's players. Each plays one whole battle of a stage in the real
// battle scene (scene 3), headless: it saves its team and gifts under the keys the team scene
// writes, skips the opening dialogue through the dialogue's own operation, and then presses cards
// and gifts as a person of its kind would, each decision a little late by a seeded reaction time.
// Depends on the host, the game's scene catalogue and the battle's behaviours (read, never written).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform_headless {

// The six kinds of player the balance is measured with.
enum class BalancePlayer : uint8_t {
    eager,        // presses the leftmost card it can pay as soon as it can
    eager_gifts,  // the same, and fires each gift when it is ready and useful
    counter,      // brings the stage's counters and summons the counter to the Void unit in front
    hesitant,     // the eager player's choice, one card every 7 to 9 s
    one_card,     // a team of one card (Zet), summoned whenever the mana allows
    idle,         // presses nothing
};
constexpr std::array<BalancePlayer, 6> kBalancePlayers{BalancePlayer::eager,    BalancePlayer::eager_gifts,
                                                       BalancePlayer::counter,  BalancePlayer::hesitant,
                                                       BalancePlayer::one_card, BalancePlayer::idle};
std::string_view player_name(BalancePlayer p);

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
};

// Plays battle number `run` of `stage` with `player`. The run number and `seed` pick the
// reaction times, so a battle repeats exactly.
BattleOutcome play_balance_battle(int32_t stage, BalancePlayer player, int run, uint64_t seed);

}  // namespace platform_headless
