// unit_look.h: how a lane unit looks: its body and weapon pictures and its scale, as the unit
// templates (content/units/unit_templates.h) dress a unit and as a page that shows a unit reads
// them back from one (the stage previews). Depends on host/ only.
#pragma once

#include <string>

#include "host/object.h"

namespace content {

// Body and weapon share one 128x128 canvas facing right with the feet on its bottom edge, so the
// weapon is drawn over the body at the same place and size. `scale` sizes the whole unit, areas
// included (1 for an ordinary unit, more for a boss).
struct UnitLook {
    std::string body;
    std::string weapon;  // empty for none
    float scale = 1;
};

// The world size of a unit's picture canvas at scale 1.
inline constexpr float kUnitPictureSize = 1.3f;

// How a unit made by make_guardian or make_void looks, read back from the unit itself: its body's
// and its weapon's pictures and its scale. A unit without a body reads as no pictures.
UnitLook look_of(const host::GameObject& unit);

// How far below a unit's centre its feet are: place a unit at ground height plus this.
float centre_above_feet(float scale);

}  // namespace content
