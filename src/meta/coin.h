// coin.h: the currency display. Every frame it loads the gold and crystal totals from the saved
// game state into two class-level values and shows them. Every grant of currency adds to those
// values, so a grant first makes sure they hold the stored totals (LoadForGrant). Each engine
// keeps its own pair (host/class_values.h).
// Depends on host/ only.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/game_api.h"
#include "host/widgets.h"

namespace game {

class Coin final : public host::Behaviour {
public:
    // The class-level values: in-memory totals, one pair for the whole run; they survive scene
    // loads.
    struct Totals {
        int32_t Gold = 0;
        int32_t Crystal = 0;
        // The scene whose store the totals were last loaded in, told apart by its camera object's
        // id (ids are never reused, unlike a scene's address).
        host::ObjectId LoadedIn;
    };
    // The totals of the game `game` runs.
    static Totals& totals(host::GameApi& game) { return game.class_values<Totals>(); }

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
};
HOST_FIELDS(Coin, GoldText, CrystalText);

}  // namespace game
