// coin.h: the currency display. Every frame it loads the gold and crystal totals from the saved
// game state into two class-level values and shows them. Every grant of currency adds to those
// values, so a grant first makes sure they hold the stored totals (LoadForGrant).
// Depends on host/ only.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class Coin final : public host::Behaviour {
public:
    // In-memory totals, one pair for the whole run; they survive scene loads.
    static inline int32_t Gold = 0;
    static inline int32_t Crystal = 0;

    host::Ref<host::Text> GoldText;
    host::Ref<host::Text> CrystalText;

    void update() override;

    // Loads Gold and Crystal from the store of `scene`'s engine.
    static void LoadTotals(host::Scene& scene);
    // Called by every grant before it adds to Gold and Crystal: loads them unless a coin display
    // (or an earlier grant) already loaded them in this scene. Without it, a scene with no coin
    // display would add its grant to stale totals (0 at program start) and overwrite the save.
    static void LoadForGrant(host::Scene& scene);

private:
    void ShowTextGold();
    void ShowTextCrystal();
    // The scene whose store the totals were last loaded in, told apart by its camera object's id
    // (ids are never reused, unlike a scene's address).
    static inline host::ObjectId LoadedIn;
};
HOST_FIELDS(Coin, GoldText, CrystalText);

}  // namespace game
