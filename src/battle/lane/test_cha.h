// test_cha.h: a walker for trying out the lane. It walks left, looks one unit behind its own +x
// axis (a ray of length -1), and holds up any Void unit it finds there until that unit's next
// per-frame step. It never stops itself and has no hit points.
#pragma once

#include "host/behaviour.h"

namespace game {

class TestCha final : public host::Behaviour {
public:
    float speed = 1;

    void update() override;
};
HOST_FIELDS(TestCha, speed);

}  // namespace game
