// last_team.cpp: the text form is read strictly, so that a damaged key is refused whole rather
// than half restored.
#include "meta/last_team.h"

#include <algorithm>

#include "meta/gift_numbers.h"

namespace game {

namespace {

// Reads `count` numbers of one digit or two, separated by commas, into `out`.
template <size_t N>
bool read_numbers(std::string_view text, std::array<int32_t, N>& out) {
    size_t i = 0;
    for (size_t k = 0; k < N; ++k) {
        if (k > 0) {
            if (i >= text.size() || text[i] != ',') return false;
            ++i;
        }
        int32_t v = 0;
        size_t digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 2) {
            v = v * 10 + (text[i] - '0');
            ++i, ++digits;
        }
        if (digits == 0) return false;
        out[k] = v;
    }
    return i == text.size();
}

}  // namespace

bool TeamRecord::empty() const {
    return std::all_of(cards.begin(), cards.end(), [](int32_t n) { return n == 0; }) &&
           std::all_of(gifts.begin(), gifts.end(), [](int32_t n) { return n == 0; });
}

std::string write_team(const TeamRecord& team) {
    // Appended piece by piece: g++ -O3 takes `"," + std::to_string(n)` for an overlapping copy.
    std::string out;
    auto list = [&out](const auto& numbers) {
        for (size_t k = 0; k < numbers.size(); ++k) {
            if (k) out += ',';
            out += std::to_string(numbers[k]);
        }
    };
    list(team.cards);
    out += ';';
    list(team.gifts);
    return out;
}

std::optional<TeamRecord> read_team(std::string_view text) {
    const size_t semi = text.find(';');
    if (semi == std::string_view::npos) return std::nullopt;
    TeamRecord team;
    if (!read_numbers(text.substr(0, semi), team.cards) || !read_numbers(text.substr(semi + 1), team.gifts))
        return std::nullopt;
    for (size_t k = 0; k < team.cards.size(); ++k) {
        const int32_t n = team.cards[k];
        if (n < 0 || n > 4) return std::nullopt;
        // The inventory holds each card once: slots 1 to 4 never share one (slot 5 may, from the
        // scene's own set-up).
        if (k < 4 && n != 0 && std::count(team.cards.begin(), team.cards.begin() + 4, n) > 1)
            return std::nullopt;
    }
    for (int32_t g : team.gifts)
        if (g != 0 && !gifts::selectable(g)) return std::nullopt;
    if (team.gifts[0] != 0 && team.gifts[0] == team.gifts[1]) return std::nullopt;
    return team;
}

}  // namespace game
