// floating_text.cpp: drift, growth and fade of the floating displays.
#include "battle/lane/floating_text.h"

#include <charconv>
#include <string_view>

#include "host/widgets.h"

namespace game {

void drift_and_grow(host::GameObject& object, float dx, float dy, float frame_time) {
    object.translate_self({dx * frame_time, dy * frame_time, 0});
    object.transform().scale += host::Vec3{kFloatGrowth * frame_time, kFloatGrowth * frame_time, 0};
}

// A zero length_ marks that nothing is formatted yet, so the first number is converted even if it
// equals number_. to_chars writes no terminator, hence the stored length.
void NumberText::show(std::string& text, int32_t number) {
    if (length_ == 0 || number != number_) {
        const char* end = std::to_chars(digits_, digits_ + sizeof digits_, number).ptr;
        length_ = static_cast<uint8_t>(end - digits_);
        number_ = number;
    }
    const std::string_view shown(digits_, length_);
    if (!host::same_text(text, shown)) text.assign(shown);
}

void fade_out(host::GameObject& object) {
    object.require<host::Text>().color = host::Color{255, 255, 255, 0};
}

}  // namespace game
