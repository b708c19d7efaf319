// last_team.h: the team as last confirmed on the team page, kept under the saved key "LastTeam"
// so that the page can set it up again in one tap: the rules clear the team keys on every way out
// of a battle, and this key is the game's own. Its text is the five card slots and the two gift
// slots, "c1,c2,c3,c4,c5;g1,g2" (0 for an empty slot), e.g. "3,1,4,0,0;7,0". Depends on nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

inline constexpr const char* kLastTeamKey = "LastTeam";

struct TeamRecord {
    std::array<int32_t, 5> cards{};  // card number 1 to 4 in slot k at k - 1, 0 when empty
    std::array<int32_t, 2> gifts{};  // a gift the panel offers in gift slot j at j - 1, 0 when empty

    bool empty() const;  // no card and no gift
    friend bool operator==(const TeamRecord&, const TeamRecord&) = default;
};

std::string write_team(const TeamRecord& team);

// The record in `text`, or nothing when the text is not one a confirmation could have written (a
// save edited by hand or damaged): a number out of range, a card in two of slots 1 to 4, one
// gift in both gift slots, anything more or less than seven numbers.
std::optional<TeamRecord> read_team(std::string_view text);

}  // namespace game
