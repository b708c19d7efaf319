// typewriter.h: the letter-by-letter reveal shared by the story scene and the battle dialogue.
// Sentences are counted in 16-bit text units (UTF-16 code units), one unit per step, while the
// label always receives the whole visible prefix as UTF-8 so that Thai marks are shaped with the
// letters they sit on. Depends on host/ only.
#pragma once

#include <string>
#include <string_view>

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

// Appends the units of `sentence` to `label`'s text one at a time, waiting `seconds_per_unit` of
// real time after each. It appends to whatever the label holds at each step, so a label that was
// changed in between is extended, not overwritten. An empty sentence ends at once.
host::Routine type_sentence(host::Ref<host::Text> label, std::u16string sentence, float seconds_per_unit);

}  // namespace game
