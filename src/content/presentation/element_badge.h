// element_badge.h: the element icon over a unit of either side, so that the element rule can be
// played on purpose. It sits on a child of the unit and, when the unit appears, shows the icon of
// the unit's element flag (the first set of Fire, Water, Wind, Earth), or nothing when none is set.
// Depends on host/, the element rule's flags and the units' classes only.
#pragma once

#include "battle/lane/element_rule.h"
#include "host/behaviour.h"

namespace content {

// The picture of the first element set of Fire, Water, Wind, Earth ("icon_fire"...), or "" for a
// unit with none.
const char* element_icon(const game::ElementFlags& flags);

class ElementBadge final : public host::Behaviour {
public:
    void activate() override;
};
HOST_FIELDS(ElementBadge);

}  // namespace content
