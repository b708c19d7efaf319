// utf8.h: decoding and encoding UTF-8, one code point at a time. Text from files, the keyboard and
// the save can hold anything, so every reader of text goes through one decoder with one rule for
// bad bytes: a sequence that is not valid UTF-8 is one U+FFFD, consumed up to the first byte that
// cannot continue it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point that starts at byte `i` of `s` (i < s.size()) and moves `i` past it.
// Overlong forms, surrogates and values past U+10FFFF are invalid: the result is then U+FFFD and
// `valid` is false.
char32_t decode_one(std::string_view s, size_t& i, bool& valid);

// Appends `c` (a valid code point) as UTF-8.
void append(std::string& out, char32_t c);

}  // namespace host::utf8
