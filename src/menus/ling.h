// ling.h: the hub's monkey. Touching it stores the in-memory gold and crystal totals plus one and
// hides the monkey picture. It has no guard of its own: while the touched object stays shown, each
// touch stores the totals plus one again. Depends on host/ and meta/coin.h.
#pragma once

#include "host/behaviour.h"

namespace game {

class Ling final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Monkey;  // the picture hidden after the touch

    void touched() override;
};
HOST_FIELDS(Ling, Monkey);

}  // namespace game
