// element_badge.h: the element icon over a unit of either side, so that the element rule can be
// played on purpose. It sits on a child of the unit and, when the unit appears, shows the icon of
// the unit's element flag (the first set of Fire, Water, Wind, Earth), or nothing when none is set.
// Depends on host/ and the units' classes only.
#pragma once

#include "host/behaviour.h"

namespace content {

class ElementBadge final : public host::Behaviour {
public:
    void activate() override;
};
HOST_FIELDS(ElementBadge);

}  // namespace content
