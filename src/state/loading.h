// loading.h: the loading scene. Callers name their destination in six class-level flags, then
// load this scene; it waits 4 seconds of game time and loads the destination of the first true
// flag. The flags belong to the class, not to a scene, so they survive every scene load; each
// engine keeps its own set (host/class_values.h).
// Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/game_api.h"

namespace game {

class Loading final : public host::Behaviour {
public:
    // The class-level flags, in the order the loading scene reads them; the first true one
    // decides. All false at start.
    struct Flags {
        bool FormMainMenu = false;      // -> hub scene
        bool FormTeamSelected = false;  // -> battle scene
        bool FormGamePlay = false;      // -> stage map scene
        bool ToGuardianScene = false;   // -> Guardian scene
        bool ToGiftScene = false;       // -> Gift scene
        bool ToSummonScene = false;     // -> Summon scene
    };
    // The flags of the game `game` runs.
    static Flags& flags(host::GameApi& game) { return game.class_values<Flags>(); }

    // Every caller writes all six at once, so an old value never decides a destination.
    static void SetFlags(host::GameApi& game, bool form_main_menu, bool form_team_selected,
                         bool form_game_play, bool to_guardian, bool to_gift, bool to_summon);

    void update() override;

    host::Routine FromMM();
    host::Routine FromTS();
    host::Routine FromGP();
    host::Routine ToGuardian();
    host::Routine ToGift();
    host::Routine ToSummon();

private:
    host::Routine WaitThenLoad(int scene_index);
};
HOST_FIELDS(Loading);

}  // namespace game
