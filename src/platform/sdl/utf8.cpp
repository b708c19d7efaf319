// utf8.cpp: decoding, cleaning, clusters and script runs.
#include "platform/sdl/utf8.h"

#include "host/utf8.h"

namespace platform_sdl {

std::vector<CodePoint> decode_utf8(std::string_view s) {
    std::vector<CodePoint> out;
    out.reserve(s.size());
    // The loop has no increment of its own: decode_one moves i past the bytes it consumed, so i -
    // from is the length and the next offset follows without a gap.
    for (size_t i = 0; i < s.size();) {
        const size_t from = i;
        bool valid = true;
        const char32_t c = host::utf8::decode_one(s, i, valid);
        out.push_back({c, from, i - from});
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    host::utf8::append(out, c);
}

std::string clean_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const CodePoint& cp : decode_utf8(text)) {
        char32_t c = cp.value;
        if (c == '\t') c = ' ';
        // Dropping the carriage return turns a CR LF pair into the single line feed that
        // wrap_lines breaks on.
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

// Offsets come out ascending, which the binary search in thai_break_points needs. For "เก้า" the
// result is 0 and 9: the consonant at 3 follows a leading vowel and the tone mark at 6 is
// combining, so neither starts a cluster.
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

// The runs are views into line, so its bytes must outlive them. "ab ก" gives "ab " as not Thai,
// then "ก" as Thai; an empty line gives no runs.
std::vector<ScriptRun> script_runs(std::string_view line) {
    std::vector<ScriptRun> runs;
    size_t start = 0;
    bool thai = false;
    for (const CodePoint& cp : decode_utf8(line)) {
        bool t = is_thai(cp.value) || (is_combining(cp.value) && cp.offset > 0 && thai);
        // The first code point only sets the kind, so no empty run is pushed ahead of a line that
        // opens in Thai.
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
