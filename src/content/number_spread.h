// number_spread.h: keeps the damage numbers of units standing on one spot apart. Each number, as
// it appears, steps off its starting point by the next of a few offsets, taken in turn from one
// counter per scene (a NumberSpread without `places`, on a scene object the number templates
// point at), so numbers made together (several units struck at once, one unit struck by several)
// land on different places instead of one smear, and every run places them alike. The drift and
// timing of the numbers are their own.
// Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace content {

class NumberSpread final : public host::Behaviour {
public:
    host::Ref<NumberSpread> places;  // the scene's counter; empty on the counter itself
    float step = 0.3f;               // world units between neighbouring places
    int32_t next = 0;                // the counter: the place the next number takes

    void activate() override;
};
HOST_FIELDS(NumberSpread, places, step, next);

}  // namespace content
