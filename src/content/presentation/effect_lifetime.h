// effect_lifetime.h: a short-lived effect (a hit flash, a death puff) that removes itself a set
// number of seconds of game time after it appears. Whoever creates the effect never removes it.
#pragma once

#include "host/behaviour.h"

namespace content {

class EffectLifetime final : public host::Behaviour {
public:
    float seconds = 0.5f;

    void activate() override;
};
HOST_FIELDS(EffectLifetime, seconds);

}  // namespace content
