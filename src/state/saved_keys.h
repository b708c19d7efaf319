// saved_keys.h: every key of the saved game state, for code that has to see the whole save at once
// (a recording of a session keeps the save it started from). No other names are ever stored.
// Depends on nothing.
#pragma once

#include <array>
#include <string_view>

namespace game {

inline constexpr std::array<std::string_view, 16> kSavedKeys{
    "NumberOfStage", "UnlockedStage", "No1",       "No2",      "No3",        "No4",
    "No5",           "GiftNo1",       "GiftNo2",   "GetGold",  "GetCrystal", "Playernames",
    "fireset2",      "waterset2",     "earthset2", "windset2",
};

}  // namespace game
