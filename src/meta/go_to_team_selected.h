// go_to_team_selected.h: one stage button of the map. Once the map has opened it, pressing it
// records its stage as the chosen one and opens the team selection directly.
// Depends on host/ only.
#pragma once

#include <cstdint>

#include "host/behaviour.h"

namespace game {

class GoToTeamSelected final : public host::Behaviour {
public:
    int32_t NumberStage = 0;      // the stage this button opens, 1 to 6
    bool CanGoThisStage = false;  // set by the stage map for unlocked stages
    host::Ref<host::GameObject> NowStage;
    host::Ref<host::GameObject> LocationStage;

    void pressed() override;
    void Stagenow() {}
};
HOST_FIELDS(GoToTeamSelected, NumberStage, CanGoThisStage, NowStage, LocationStage);
HOST_OPERATIONS(GoToTeamSelected, Stagenow);

}  // namespace game
