// utf8.cpp: the decoder and the encoder.
#include "host/utf8.h"

#include <cstdint>

namespace host::utf8 {

// Turns UTF-8 bytes into code points and back, keeping no state between calls. In decoding, the
// lead byte fixes how many bytes follow and the smallest value that length may carry; the finished
// value is range-checked last. Each path moves `i` at least one byte, so a loop over a text ends.
char32_t decode_one(std::string_view s, size_t& i, bool& valid) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    valid = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        valid = false;
        return kReplacement;
    }
    size_t k = i + 1;
    for (int n = 0; n < extra; ++n, ++k) {
        if (k >= s.size() || (byte(k) & 0xC0) != 0x80) {
            // `i` stays on the byte that broke the sequence, so E2 82 41 gives one U+FFFD, then
            // 'A'.
            i = k;
            valid = false;
            return kReplacement;
        }
        c = (c << 6) | (byte(k) & 0x3F);
    }
    i = k;
    // E0 80 80 decodes to 0, below its minimum 0x800, so all three bytes become one U+FFFD.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        valid = false;
        return kReplacement;
    }
    return c;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Bits split 4, 6 and 6: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace host::utf8
