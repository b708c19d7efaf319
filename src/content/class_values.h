// class_values.h: the class-level values of the game's rules that outlive scene loads, listed once:
// the loading flags and the in-memory currency totals. The game's state hash takes each of them,
// and a new run of the game in the same process (the tests' replays, determinism runs and soak)
// puts each back to the value the program starts with. A class-level value the game's rules add
// belongs here, or two runs that differ in it would hash the same and a second run would start
// from the first one's value. Depends on the loading flags and the coin display.
#pragma once

#include "meta/coin.h"
#include "state/loading.h"

namespace content {

// Calls `visit` with each value, always in the same order (the state hash depends on it).
template <class Visit>
void for_each_class_value(Visit&& visit) {
    using game::Loading;
    visit(Loading::FormMainMenu);
    visit(Loading::FormTeamSelected);
    visit(Loading::FormGamePlay);
    visit(Loading::ToGuardianScene);
    visit(Loading::ToGiftScene);
    visit(Loading::ToSummonScene);
    visit(game::Coin::Gold);
    visit(game::Coin::Crystal);
}

// Every value back at what the program starts with: each starts at false or 0.
inline void reset_class_values() {
    for_each_class_value([](auto& value) { value = {}; });
}

}  // namespace content
