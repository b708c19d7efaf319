// class_values.h: the class-level values of the game's rules that outlive scene loads, listed once:
// the loading flags and the in-memory currency totals. Each engine keeps its own (a new engine
// starts with all of them at false or 0); the game's state hash takes each of them. A class-level
// value the game's rules add belongs here, or two runs that differ in it would hash the same.
// Depends on the loading flags and the coin display.
#pragma once

#include "host/game_api.h"
#include "meta/coin.h"
#include "state/loading.h"

namespace content {

// Calls `visit` with each value of the game `game` runs, always in the same order (the state hash
// depends on it).
template <class Visit>
void for_each_class_value(host::GameApi& game, Visit&& visit) {
    const game::Loading::Flags& loading = game::Loading::flags(game);
    visit(loading.FormMainMenu);
    visit(loading.FormTeamSelected);
    visit(loading.FormGamePlay);
    visit(loading.ToGuardianScene);
    visit(loading.ToGiftScene);
    visit(loading.ToSummonScene);
    const game::Coin::Totals& coin = game::Coin::totals(game);
    visit(coin.Gold);
    visit(coin.Crystal);
}

}  // namespace content
