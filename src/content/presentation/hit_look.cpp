// hit_look.cpp: the number's size is its object's scale, so its plate and burst grow with it and
// the drift and growth the number does by itself stay as they are.
#include "content/presentation/hit_look.h"

#include <algorithm>

#include "host/object.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace content {

namespace {
// Dresses a damage number when its copy appears, from the `kind` and `element` already written on
// it. The kind sets the size, and a strengthened hit with an element also gets that element's text
// colour, plate ring and burst. The work is done once and multiplies the scale, so a second
// activation would enlarge or shrink the number again.
const char* burst_picture(HitElement e) {
    switch (e) {
        case HitElement::fire:
            return "fx_burst_fire";
        case HitElement::water:
            return "fx_burst_water";
        case HitElement::wind:
            return "fx_burst_wind";
        case HitElement::earth:
            return "fx_burst_earth";
        case HitElement::none:
            break;
    }
    return "";
}
}  // namespace

host::Color element_color(HitElement e) {
    switch (e) {
        case HitElement::fire:
            return {255, 128, 64, 255};
        case HitElement::water:
            return {100, 180, 255, 255};
        case HitElement::wind:
            return {90, 232, 210, 255};
        case HitElement::earth:
            return {156, 224, 96, 255};
        case HitElement::none:
            break;
    }
    return {255, 255, 255, 255};
}

void HitLook::activate() {
    auto& text = object().require<host::Text>();
    const auto k = static_cast<HitKind>(kind);
    const auto e = static_cast<HitElement>(element);
    const bool strong = k == HitKind::strengthened;
    float size = 1;
    if (strong) {
        size = strong_scale;
        if (e != HitElement::none) text.color = element_color(e);
    } else if (k == HitKind::weakened) {
        size = weak_scale;
        text.color = weak_color;
    }
    // Multiplied rather than set, so the template's own scale counts. NumberSpread::activate reads
    // this scale and the plate's size, so it sees the final look only when it runs after this.
    host::Vec3& scale = object().transform().scale;
    scale.x *= size;
    scale.y *= size;
    if (plate) {
        auto& sprite = plate->require<host::Sprite>();
        const auto characters = static_cast<float>(text.text.size());  // digits and a sign
        // Four characters such as "-125" give 0.78 + 2 * 0.24 = 1.26 wide; the max keeps a single
        // digit from narrowing the plate below `plate_size`.
        sprite.size = {plate_size.x + std::max(0.0f, characters - 2) * plate_per_character, plate_size.y, 0};
        if (strong && e != HitElement::none) {
            sprite.sprite = {"number_plate_ring"};
            sprite.color = element_color(e);
        }
    }
    // `burst` must be set wherever such a hit can occur; only `plate` is optional.
    if (strong && e != HitElement::none) {
        host::GameObject& b = scene().instantiate(burst.get(), object().position(), {}, &object());
        // The burst is now a child of the number, so zero centres it there and it moves and scales
        // along.
        b.transform().position = {0, 0, 0};
        b.require<host::Sprite>().sprite = {burst_picture(e)};
    }
}

}  // namespace content

HOST_REGISTER(content::HitLook);
