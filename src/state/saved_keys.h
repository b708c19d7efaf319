// saved_keys.h: every key of the saved game state, for code that has to see the whole save at once
// (a recording of a session keeps the save it started from). No other names are ever stored.
// Depends on nothing.
#pragma once

#include <array>
#include <string_view>

namespace game {

// "EndingSeen" (1 once the closing story has played after the first win of the last stage) is
// the one key beyond the game's rules: "UnlockedStage" reads 6 both before and after that win.
inline constexpr std::array<std::string_view, 17> kSavedKeys{
    "NumberOfStage", "UnlockedStage", "No1",       "No2",      "No3",        "No4",
    "No5",           "GiftNo1",       "GiftNo2",   "GetGold",  "GetCrystal", "Playernames",
    "fireset2",      "waterset2",     "earthset2", "windset2", "EndingSeen",
};

}  // namespace game
