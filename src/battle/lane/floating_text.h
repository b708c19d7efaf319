// floating_text.h: what the four floating displays (damage numbers and element markers) share:
// the drift and growth of each frame, and the fade to full transparency.
#pragma once

#include <cstdint>
#include <string>

#include "host/object.h"
#include "host/widgets.h"

namespace game {

// How much a floating display grows per second, in x and y, and for how many seconds of game time
// it is seen (it turns clear then, and is removed a second later).
constexpr float kFloatGrowth = 0.3f;
constexpr float kFloatSeen = 1.0f;

// Moves the object by (dx, dy) per second along its own axes and grows it by kFloatGrowth per
// second in x and y, for one frame of `frame_time` seconds.
void drift_and_grow(host::GameObject& object, float dx, float dy, float frame_time);

// Shows a number as a text in decimal (as std::to_string writes it). The numbers show the same
// value again in every frame, and formatting and assigning a string for each of a big battle's
// numbers showed in its frame time: the digits of the last number are kept, and the text is
// written only when it reads differently from them.
class NumberText {
public:
    void show(std::string& text, int32_t number);

private:
    int32_t number_ = 0;
    uint8_t length_ = 0;  // of digits_; 0 until a number is formatted
    char digits_[11];     // "-2147483648" at most
};

// The Text on a behaviour's own object, looked up once: components are never taken off an
// object, and searching its components in every frame was a trip to memory per number in big
// battles. A copy (the behaviour copied with its object) starts empty and looks on its own object.
class OwnText {
public:
    OwnText() = default;
    OwnText(const OwnText&) {}
    OwnText& operator=(const OwnText&) {
        text_ = nullptr;
        return *this;
    }
    host::Text& of(host::GameObject& object) {
        return text_ ? *text_ : *(text_ = &object.require<host::Text>());
    }
    // Asks for the text found last time (its few letters are kept inside it).
    void prefetch() const {
        if (text_) __builtin_prefetch(text_);
    }

private:
    host::Text* text_ = nullptr;
};

// Turns the object's world text white and fully transparent.
void fade_out(host::GameObject& object);

}  // namespace game
