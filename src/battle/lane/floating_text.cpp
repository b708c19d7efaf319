// floating_text.cpp: drift, growth and fade of the floating displays.
#include "battle/lane/floating_text.h"

#include <charconv>
#include <string_view>

#include "host/widgets.h"

namespace game {

void drift_and_grow(host::GameObject& object, float dx, float dy, float frame_time) {
    object.translate_self({dx * frame_time, dy * frame_time, 0});
    object.transform().scale += host::Vec3{0.3f * frame_time, 0.3f * frame_time, 0};
}

void show_number(std::string& text, int32_t number) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const std::string_view shown(digits, static_cast<size_t>(end - digits));
    if (!host::same_text(text, shown)) text.assign(shown);
}

void fade_out(host::GameObject& object) {
    object.require<host::Text>().color = host::Color{255, 255, 255, 0};
}

}  // namespace game
