// cloud.h: a scenery strip that drifts left on game time, so it stands still while the time scale
// is 0. Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace game {

class Cloud final : public host::Behaviour {
public:
    float speed = 0;  // scene units per second, to the left

    void update() override;
};
HOST_FIELDS(Cloud, speed);

}  // namespace game
