// loading.h: the loading scene. Callers name their destination in six class-level flags, then
// load this scene; it waits 4 seconds of game time and loads the destination of the first true
// flag. The flags belong to the class, not to a scene, so they survive every scene load.
// Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace game {

class Loading final : public host::Behaviour {
public:
    // In the order the loading scene reads them; the first true one decides. All false at start.
    static inline bool FormMainMenu = false;      // -> hub scene
    static inline bool FormTeamSelected = false;  // -> battle scene
    static inline bool FormGamePlay = false;      // -> stage map scene
    static inline bool ToGuardianScene = false;   // -> Guardian scene
    static inline bool ToGiftScene = false;       // -> Gift scene
    static inline bool ToSummonScene = false;     // -> Summon scene

    // Every caller writes all six at once, so an old value never decides a destination.
    static void SetFlags(bool form_main_menu, bool form_team_selected, bool form_game_play, bool to_guardian,
                         bool to_gift, bool to_summon);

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
