// no_stage.h: the stage map controller. When the map starts it opens the stage buttons up to
// the saved frontier and tints the newest one red; touching its own object goes back to the hub
// through the loading scene. Depends on host/, state/ and meta/go_to_team_selected.h.
#pragma once

#include <cstdint>
#include <vector>

#include "host/behaviour.h"

namespace game {

class NoStage final : public host::Behaviour {
public:
    std::vector<host::Ref<host::GameObject>> Stage;  // element i: the button of stage i + 1
    int32_t Unlocked = 0;                            // "UnlockedStage" as read at the start
    int32_t FirstTime = 1;

    void activate() override;
    void touched() override;
};
HOST_FIELDS(NoStage, Stage, Unlocked, FirstTime);

}  // namespace game
