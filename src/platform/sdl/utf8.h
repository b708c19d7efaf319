// utf8.h: the small UTF-8 toolkit text layout needs: decoding with byte offsets, cleaning outside
// text before it reaches the fonts, grapheme-cluster edges, and splitting a line into script runs
// (Thai goes to a Thai face, the rest to a Latin face). No SDL; pure functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform_sdl {

// One decoded code point and where it sits in the UTF-8 text.
struct CodePoint {
    char32_t value;
    size_t offset;  // byte offset of its first byte
    size_t length;  // bytes it takes (a bad sequence decodes as one U+FFFD over all its bytes)
};

// Decodes `text` (see host/utf8.h for how bad bytes decode); the offsets always cover the whole
// input.
std::vector<CodePoint> decode_utf8(std::string_view text);
void append_utf8(std::string& out, char32_t c);

// Text as the fonts should see it: valid UTF-8 (invalid bytes become U+FFFD), tabs as spaces, and
// control characters other than the line feed dropped (they draw nothing useful, and some
// shapers choke on them).
std::string clean_text(std::string_view text);

bool is_thai(char32_t c);
// Marks that sit on the previous letter (Thai upper and lower vowels and tone marks, combining
// accents, variation selectors, joiners): a line never starts with one.
bool is_combining(char32_t c);

// Byte offsets where a grapheme cluster starts (0 included, the end excluded): the only places a
// word that is too wide for a line may be cut.
std::vector<size_t> cluster_starts(std::string_view text);

struct ScriptRun {
    bool thai;
    std::string_view text;
};
// Consecutive pieces of `line` that are Thai (U+0E00-U+0E7F) or not. A combining mark stays in the
// run of the letter it sits on.
std::vector<ScriptRun> script_runs(std::string_view line);

}  // namespace platform_sdl
