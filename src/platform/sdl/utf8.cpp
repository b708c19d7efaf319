// utf8.cpp: decoding, cleaning, clusters and script runs.
#include "platform/sdl/utf8.h"

namespace platform_sdl {

std::vector<CodePoint> decode_utf8(std::string_view s) {
    std::vector<CodePoint> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len != 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid too.
        if (ok) {
            static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ok = false;
        }
        if (!ok) {
            out.push_back({0xFFFD, i, 1});
            ++i;
        } else {
            out.push_back({c, i, len});
            i += len;
        }
    }
    return out;
}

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

std::string clean_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const CodePoint& cp : decode_utf8(text)) {
        char32_t c = cp.value;
        if (c == '\t') c = ' ';
        if (c == '\r') continue;
        if (c != '\n' && (c < 0x20 || (c >= 0x7F && c < 0xA0))) continue;
        if (c == 0xFEFF) continue;  // a byte-order mark inside text
        append_utf8(out, c);
    }
    return out;
}

bool is_thai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}

bool is_combining(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x0300 && c <= 0x036F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200C || c == 0x200D ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0100 && c <= 0xE01EF);
}

namespace {
// Thai vowels written before their consonant: a cut right after one would strand it.
bool is_leading_vowel(char32_t c) {
    return c >= 0x0E40 && c <= 0x0E44;
}
}  // namespace

std::vector<size_t> cluster_starts(std::string_view text) {
    std::vector<size_t> out;
    auto cps = decode_utf8(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        // Sara am is a spacing mark: it belongs to the cluster before it.
        if (i > 0 && (is_combining(cps[i].value) || cps[i].value == 0x0E33 ||
                      is_leading_vowel(cps[i - 1].value) || cps[i - 1].value == 0x200D))
            continue;
        out.push_back(cps[i].offset);
    }
    return out;
}

std::vector<ScriptRun> script_runs(std::string_view line) {
    std::vector<ScriptRun> runs;
    size_t start = 0;
    bool thai = false;
    for (const CodePoint& cp : decode_utf8(line)) {
        bool t = is_thai(cp.value) || (is_combining(cp.value) && cp.offset > 0 && thai);
        if (cp.offset == 0) {
            thai = t;
        } else if (t != thai) {
            runs.push_back({thai, line.substr(start, cp.offset - start)});
            start = cp.offset;
            thai = t;
        }
    }
    if (start < line.size()) runs.push_back({thai, line.substr(start)});
    return runs;
}

}  // namespace platform_sdl
