// floating_text.h: what the four floating displays (damage numbers and element markers) share:
// the drift and growth of each frame, and the fade to full transparency.
#pragma once

#include <cstdint>
#include <string>

#include "host/object.h"

namespace game {

// Moves the object by (dx, dy) per second along its own axes and grows it by 0.3 per second in x
// and y, for one frame of `frame_time` seconds.
void drift_and_grow(host::GameObject& object, float dx, float dy, float frame_time);

// Sets `text` to the decimal form of `number` (as std::to_string writes it). The text is written
// only when it reads differently: the numbers show the same value again in every frame, and
// formatting and assigning a string for each of a big battle's numbers showed in its frame time.
void show_number(std::string& text, int32_t number);

// Turns the object's world text white and fully transparent.
void fade_out(host::GameObject& object);

}  // namespace game
