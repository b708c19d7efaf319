// show_element_void.h: a floating element marker that drifts left and up.
// It drifts by (-0.5, 0.5) per second along its own axes and grows, turns invisible after 1 second
// of game time and is removed after 2. Its text and colour come from its template.
#pragma once

#include "host/behaviour.h"

namespace game {

class ShowElementVoid final : public host::Behaviour {
public:
    void activate() override;
    void update() override;
    host::Routine ShowingDamage();
};
HOST_FIELDS(ShowElementVoid);

}  // namespace game
