// gift_numbers.h: the gifts the panel offers. Gifts 5 and 6 have pictures and panel objects but
// can never be chosen.
#pragma once

#include <cstdint>

namespace game::gifts {

constexpr int32_t kSelectable[] = {1, 2, 3, 4, 7, 8, 9, 10};

constexpr bool selectable(int32_t n) {
    for (int32_t g : kSelectable)
        if (g == n) return true;
    return false;
}

}  // namespace game::gifts
