// gift_wait_glow.h: a gift pressed while there is nothing for it to strike or heal waits, armed,
// until there is (that is the gift's rule); this makes the wait seen: a glow pulses round the
// slot while its gift is armed and not resting. It rides on the slot after its TakeGift, so that a
// press with a target, used in the same frame, never lights it. A slot without one of the two
// gifts that act (an empty one) takes presses and never acts: it does not glow.
// Depends on host/ and the gift slot's class only.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class GiftWaitGlow final : public host::Behaviour {
public:
    host::Ref<host::Image> glow;  // hidden while the gift does not wait
    float pulses_per_second = 1.5f;
    bool waiting = false;  // for the harness

    void activate() override;
    void update() override;
};
HOST_FIELDS(GiftWaitGlow, glow, pulses_per_second, waiting);

}  // namespace content
