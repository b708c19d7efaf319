// continue.h: the title menu's continue item. Touching it goes to the hub through the loading
// scene, with whatever the saved game state holds. Depends on host/ and state/.
#pragma once

#include "host/behaviour.h"

namespace game {

class Continue final : public host::Behaviour {
public:
    void touched() override;
};
HOST_FIELDS(Continue);

}  // namespace game
