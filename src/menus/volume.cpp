// volume.cpp: snapping and showing the volume.
#include "menus/volume.h"

#include <charconv>
#include <cmath>

#include "host/sound.h"

namespace game {

float snap_to_hundredths(float value) {
    // Kept in float on purpose: in double, 0.755f times 100 falls just below 75.5 and snaps down.
    const float hundredths = value * 100.0f;
    const float whole = std::nearbyint(hundredths);  // the default rounding mode: ties to even
    return whole / 100.0f + 0.0f;                    // + 0: a tiny negative value shows as 0, not -0
}

std::string volume_label(float value) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr) + " X";
}

void volume_step(const host::Ref<host::Slider>& volumes, const host::Ref<host::GameObject>& background_sound,
                 const host::Ref<host::Text>& volume_text) {
    host::Slider& slider = volumes.get();
    slider.set_value(snap_to_hundredths(slider.value));
    background_sound->require<host::SoundSource>().set_volume(slider.value);
    volume_text->text = volume_label(slider.value);
}

}  // namespace game
