// hit_reader.h: reads, on an attack sensor, how the element rule met each of its hits, and tells
// the number the struck unit is about to show. It rides on the sensor's object after the sensor's
// own behaviour, so it hears of a contact right after the sensor has dealt it and before the
// struck unit copies its number template (the sensor's area hears of its contacts first): it then
// writes the hit's kind on that template's HitLook (hit_look.h), which the copy takes along.
//
// Like the sensor's `CalculatedDamage`, the kind is the one of the sensor's latest hit on a unit
// that a rule applied to: a contact that the sensor does not work out (a Void unit on the move, a
// pairing no rule covers) leaves it, and the number shows the damage of that hit again. A castle
// takes its number plain: castles are not subject to the rule. The hit handling itself is not
// touched. Depends on host/ and the lane's units, sensors and castles.
#pragma once

#include "host/behaviour.h"

namespace content {

class HitReader final : public host::Behaviour {
public:
    int32_t kind = 0;     // a HitKind: the sensor's latest hit on a unit
    int32_t element = 0;  // a HitElement: its attacker's

    void trigger_enter(host::GameObject& other) override;
};
HOST_FIELDS(HitReader, kind, element);

}  // namespace content
