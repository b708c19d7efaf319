// typewriter.cpp: the UTF conversions and the reveal routine.
#include "story/typewriter.h"

#include "host/utf8.h"

namespace game {

using host::utf8::append;
using host::utf8::decode_one;
using host::utf8::kReplacement;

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
                append(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                ++i;
            } else {
                append(out, kReplacement);
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            append(out, kReplacement);
        } else {
            append(out, u);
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
            append(out, c);
        }
    }
    if (!all_valid) text = std::move(out);
    return all_valid;
}

host::Routine Typewriter::type(const host::Clock& clock, host::Ref<host::Text> label, std::u16string sentence,
                               float seconds_per_unit) {
    const uint64_t turn = ++turn_;
    // Due times are taken a microsecond early: a float speed that lies a hair above its decimal
    // value must not slip a whole frame after many units.
    constexpr double kSlack = 1e-6;
    const double first = clock.real_time;
    auto due = [&](size_t unit) { return first + static_cast<double>(unit) * seconds_per_unit - kSlack; };
    // What this routine last wrote, as units (possibly ending in a half-shown surrogate pair) and
    // as the label text that stood for them.
    std::u16string shown;
    std::string written;
    bool wrote = false;
    size_t next = 0;
    while (next < sentence.size()) {
        if (turn != turn_) co_return;  // a newer sentence took the label
        host::Text& text = label.get();
        if (!wrote || text.text != written) shown = utf8_to_utf16(text.text);
        wrote = true;
        do {
            shown += sentence[next++];
        } while (next < sentence.size() && due(next) <= clock.real_time);
        written = utf16_to_utf8(shown);
        text.text = written;
        co_await host::wait_real_until(due(next));
    }
}

}  // namespace game
