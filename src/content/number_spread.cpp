// number_spread.cpp: five places in a zigzag rising over the start: consecutive numbers never
// share one, and a number never moves again after it appears.
#include "content/number_spread.h"

namespace content {

void NumberSpread::activate() {
    static constexpr float kPlaces[5][2] = {{0, 0}, {-1.1f, 0.8f}, {1.1f, 1.6f}, {-0.6f, 2.4f}, {0.6f, 3.2f}};
    if (!places) return;  // the counter itself
    const auto& place = kPlaces[places->next];
    places->next = (places->next + 1) % 5;
    host::Vec3& at = object().transform().position;
    at.x += place[0] * step;
    at.y += place[1] * step;
}

}  // namespace content

HOST_REGISTER(content::NumberSpread);
