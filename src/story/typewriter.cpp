// typewriter.cpp: the UTF conversions and the reveal routine.
#include "story/typewriter.h"

#include <cstdint>

namespace game {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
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

// Decodes one code point at `i` and advances past it. Overlong forms, surrogates and values past
// U+10FFFF are invalid; an invalid sequence is consumed up to the first byte that cannot continue it.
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
            i = k;
            valid = false;
            return kReplacement;
        }
        c = (c << 6) | (byte(k) & 0x3F);
    }
    i = k;
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        valid = false;
        return kReplacement;
    }
    return c;
}

}  // namespace

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool valid = true;
        const char32_t c = decode_one(text, i, valid);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            const char32_t v = c - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 == units.size()) break;  // its partner is not shown yet
            const char16_t low = units[i + 1];
            if (low >= 0xDC00 && low <= 0xDFFF) {
                append_utf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                ++i;
            } else {
                append_utf8(out, kReplacement);
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            append_utf8(out, kReplacement);
        } else {
            append_utf8(out, u);
        }
    }
    return out;
}

bool clean_utf8(std::string& text) {
    std::string out;
    bool all_valid = true;
    for (size_t i = 0; i < text.size();) {
        const size_t from = i;
        bool valid = true;
        const char32_t c = decode_one(text, i, valid);
        if (valid) {
            out.append(text, from, i - from);
        } else {
            all_valid = false;
            append_utf8(out, c);
        }
    }
    if (!all_valid) text = std::move(out);
    return all_valid;
}

host::Routine type_sentence(host::Ref<host::Text> label, std::u16string sentence, float seconds_per_unit) {
    // What this routine last wrote, as units (possibly ending in a half-shown surrogate pair) and
    // as the label text that stood for them.
    std::u16string shown;
    std::string written;
    bool first = true;
    for (const char16_t unit : sentence) {
        host::Text& text = label.get();
        if (first || text.text != written) shown = utf8_to_utf16(text.text);
        first = false;
        shown += unit;
        written = utf16_to_utf8(shown);
        text.text = written;
        co_await host::wait_real(seconds_per_unit);
    }
}

}  // namespace game
