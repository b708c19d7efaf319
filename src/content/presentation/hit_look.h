// hit_look.h: how a damage number shows the way the element rule met its hit. A strengthened
// hit's number is drawn larger, in the attacker's element colour, on a plate ringed in that
// colour, with a small burst of that element behind it; a weakened hit's smaller and grey; an even
// hit's (and every castle's) as the template has it. The kind is written on the number template
// just before the struck unit copies it (hit_reader.h), and read once, when the copy appears.
// The plate is also widened to the number's digits, so that long numbers stay on it.
// Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/math.h"

namespace content {

enum class HitKind : int32_t { even = 0, strengthened = 1, weakened = 2 };
// The attacker's element, for the colour and the burst: 0 none, then fire, water, wind, earth.
enum class HitElement : int32_t { none = 0, fire = 1, water = 2, wind = 3, earth = 4 };

class HitLook final : public host::Behaviour {
public:
    int32_t kind = 0;                   // a HitKind
    int32_t element = 0;                // a HitElement: the attacker's
    host::Ref<host::GameObject> plate;  // the dark plate under the number, if it has one
    host::Ref<host::GameObject> burst;  // hidden until a strengthened hit shows it
    float strong_scale = 1.45f;         // of the template's size
    float weak_scale = 0.8f;
    host::Color weak_color{178, 178, 190, 255};
    host::Vec3 plate_size{0.78f, 0.5f, 0};  // at two characters or fewer, world units at scale 1
    float plate_per_character = 0.24f;      // wider by this for each character beyond two

    void activate() override;
};
HOST_FIELDS(HitLook, kind, element, plate, burst, strong_scale, weak_scale, weak_color, plate_size,
            plate_per_character);

// The element's own colour for a number's text and its plate's ring.
host::Color element_color(HitElement e);

}  // namespace content
