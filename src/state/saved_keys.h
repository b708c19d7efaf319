// saved_keys.h: every key of the saved game state, for code that has to see the whole save at once
// (a recording of a session keeps the save it started from). No other names are ever stored.
// Depends on nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The game's own keys beyond its rules: "EndingSeen" (1 once the closing story has played after
// the first win of the last stage: "UnlockedStage" reads 6 both before and after that win), and
// "Level1" to "Level4" (each Guardian's level, 2 to 5, by card number; absent is level 1).
inline constexpr std::array<std::string_view, 21> kSavedKeys{
    "NumberOfStage", "UnlockedStage", "No1",        "No2",        "No3",         "No4",      "No5",
    "GiftNo1",       "GiftNo2",       "GetGold",    "GetCrystal", "Playernames", "fireset2", "waterset2",
    "earthset2",     "windset2",      "EndingSeen", "Level1",     "Level2",      "Level3",   "Level4",
};

// The key of card `card`'s level (1 Skull, 2 Zet, 3 Novil, 4 Alexis): "Level1" to "Level4".
inline std::string level_key(int32_t card) {
    return "Level" + std::to_string(card);
}

}  // namespace game
