// retry_stage.h: the defeat and time-up panels' Retry. It plays the same stage again with the same
// team and gifts: the saved stage number and team keys stay as they are, and the battle is built
// afresh from them through the loading scene. It sits on "PauseButton" beside the PauseMenu, whose
// ways out of a battle clear the team; this one keeps it. Depends on host/, the loading flags and
// the PauseMenu.
#pragma once

#include "host/behaviour.h"

namespace game {

class RetryStage final : public host::Behaviour {
public:
    void Retry();
};
HOST_FIELDS(RetryStage);
HOST_OPERATIONS(RetryStage, Retry);

}  // namespace game
