// ling.cpp: one gold and one crystal, added to the coin display's totals.
#include "menus/ling.h"

#include <cstdint>
#include <limits>

#include "host/game_api.h"
#include "meta/coin.h"

namespace game {

namespace {
// A damaged save could hold a total at the limit; the stored value stays a valid 32-bit value.
int32_t plus_one(int32_t total) {
    return total == std::numeric_limits<int32_t>::max() ? total : total + 1;
}
}  // namespace

void Ling::touched() {
    // In a scene without a coin display the totals would be stale (0 at program start), and the
    // grant would overwrite the saved ones.
    Coin::LoadForGrant(scene());
    engine().storage().set_int("GetGold", plus_one(Coin::totals(engine()).Gold));
    engine().storage().set_int("GetCrystal", plus_one(Coin::totals(engine()).Crystal));
    Monkey->set_active(false);
}

}  // namespace game

HOST_REGISTER(game::Ling);
