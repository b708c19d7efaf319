// newgame.h: the title menu's new game item. Touching it erases the whole saved game state and
// opens the story scene; its operation End quits the program. Depends on host/ and state/.
#pragma once

#include "host/behaviour.h"

namespace game {

class Newgame final : public host::Behaviour {
public:
    void touched() override;

    void End();
};
HOST_FIELDS(Newgame);
HOST_OPERATIONS(Newgame, End);

}  // namespace game
