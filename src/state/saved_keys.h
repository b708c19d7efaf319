// saved_keys.h: every key of the saved game state, for code that has to see the whole save at once
// (a recording of a session keeps the save it started from). No other names are ever stored: the
// soak test checks every key the game writes in hours of play against this list.
// Depends on nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The keys of the game's rules, which every page of the game shares.
inline constexpr std::array<std::string_view, 16> kRuleKeys{
    "NumberOfStage", "UnlockedStage", "No1",       "No2",      "No3",        "No4",
    "No5",           "GiftNo1",       "GiftNo2",   "GetGold",  "GetCrystal", "Playernames",
    "fireset2",      "waterset2",     "earthset2", "windset2",
};

// The game's own keys beyond its rules, each for one thing the rules keep nowhere:
// - "EndingSeen": 1 once the closing story has played after the first win of the last stage
//   ("UnlockedStage" reads 6 both before and after that win);
// - "Level1" to "Level4": each Guardian's level, 2 to 5, by card number (absent is level 1);
// - "Stars1" to "Stars6": the most stars a win of that stage has earned, 0 to 3 (absent is 0);
// - "LastTeam": the team as last confirmed, as text (meta/last_team.h), so that the team page can
//   set it up again in one tap after the rules have cleared the team keys.
inline constexpr std::array<std::string_view, 12> kExtraKeys{
    "EndingSeen", "Level1", "Level2", "Level3", "Level4", "Stars1",
    "Stars2",     "Stars3", "Stars4", "Stars5", "Stars6", "LastTeam",
};

// Every key: the rules' first, then the game's own.
inline constexpr std::array<std::string_view, kRuleKeys.size() + kExtraKeys.size()> kSavedKeys = [] {
    std::array<std::string_view, kRuleKeys.size() + kExtraKeys.size()> all{};
    size_t i = 0;
    for (std::string_view k : kRuleKeys) all[i++] = k;
    for (std::string_view k : kExtraKeys) all[i++] = k;
    return all;
}();

// The key of card `card`'s level (1 Skull, 2 Zet, 3 Novil, 4 Alexis): "Level1" to "Level4".
inline std::string level_key(int32_t card) {
    return "Level" + std::to_string(card);
}

// The stages whose stars are kept, and the most a win can earn.
inline constexpr int32_t kStarStages = 6;
inline constexpr int32_t kMostStars = 3;

// The key of stage `stage`'s kept stars, "Stars1" to "Stars6".
inline std::string stars_key(int32_t stage) {
    return "Stars" + std::to_string(stage);
}

}  // namespace game
