// volume.h: the volume step shared by the title menu's and the hub's options: the slider snaps to
// hundredths, the background sound follows it, and the label shows it followed by " X".
// Depends on host/ only.
#pragma once

#include <string>

#include "host/object.h"
#include "host/widgets.h"

namespace game {

// The value times 100 in 32-bit floating point, rounded to the nearest integer with halves going
// to the even neighbour, divided by 100. In float, 0.755 times 100 is exactly 75.5 and snaps to
// 0.76; 0.125 snaps to 0.12 and 0.375 to 0.38.
float snap_to_hundredths(float value);

// The value in its shortest decimal form (0.76, 0.5, 1, 0), followed by " X".
std::string volume_label(float value);

// One frame of the volume step.
void volume_step(const host::Ref<host::Slider>& volumes, const host::Ref<host::GameObject>& background_sound,
                 const host::Ref<host::Text>& volume_text);

}  // namespace game
