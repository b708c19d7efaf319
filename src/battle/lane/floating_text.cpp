// floating_text.cpp: drift, growth and fade of the floating displays.
#include "battle/lane/floating_text.h"

#include "host/widgets.h"

namespace game {

void drift_and_grow(host::GameObject& object, float dx, float dy, float frame_time) {
    object.translate_self({dx * frame_time, dy * frame_time, 0});
    object.transform().scale += host::Vec3{0.3f * frame_time, 0.3f * frame_time, 0};
}

void fade_out(host::GameObject& object) {
    object.require<host::Text>().color = host::Color{255, 255, 255, 0};
}

}  // namespace game
