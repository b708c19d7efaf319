// typewriter.h: the letter-by-letter reveal shared by the story scene and the battle dialogue.
// Sentences are counted in 16-bit text units (UTF-16 code units), one unit per step, while the
// label always receives the whole visible prefix as UTF-8 so that Thai marks are shaped with the
// letters they sit on. Depends on host/ only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/clock.h"
#include "host/routine.h"
#include "host/widgets.h"

namespace game {

// UTF-8 to UTF-16. Bytes that are not valid UTF-8 become U+FFFD, one per bad sequence.
std::u16string utf8_to_utf16(std::string_view text);
// UTF-16 to UTF-8, complete code points only: a high surrogate still waiting for its partner at
// the end is left out, and an unpaired surrogate elsewhere becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view units);
// Replaces bytes that are not valid UTF-8 by U+FFFD; true when the text was valid already.
bool clean_utf8(std::string& text);

// Types sentences into one label, one 16-bit text unit at a time on real time. Each unit keeps its
// own due time, `seconds_per_unit` after the one before it counted from the first unit, so that a
// frame in which a wait happens to end late does not delay the rest: no unit is shown more than a
// frame after it is due, however long the sentence, and several units share a frame when they
// fall due in it. The typing ends one wait after the last unit; an empty sentence ends at once.
//
// Each unit is appended to whatever the label holds at that step, so a label that was changed in
// between is extended, not overwritten. Only the sentence started last is typed: starting one
// ends the one still typing at its next step, so that two sentences never interleave in one label.
class Typewriter {
public:
    host::Routine type(const host::Clock& clock, host::Ref<host::Text> label, std::u16string sentence,
                       float seconds_per_unit);

private:
    uint64_t turn_ = 0;  // the sentence started last; older routines see that they are outrun
};

}  // namespace game
