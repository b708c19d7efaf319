// exit.h: the title menu's exit item: touching it quits the program. Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace game {

class Exit final : public host::Behaviour {
public:
    void touched() override;
};
HOST_FIELDS(Exit);

}  // namespace game
