// show_element.h: a floating element marker that drifts right and up.
// It drifts by (0.3, 0.3) per second along its own axes and grows, turns invisible after 1 second
// of game time and is removed after 2. Its text and colour come from its template.
#pragma once

#include "host/behaviour.h"

namespace game {

class ShowElement final : public host::Behaviour {
public:
    void activate() override;
    void update() override;
    host::Routine ShowingDamage();
};
HOST_FIELDS(ShowElement);

}  // namespace game
