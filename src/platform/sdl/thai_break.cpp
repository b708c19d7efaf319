// thai_break.cpp: libthai's word breaker on wide characters, and the greedy wrapper built on it.
#include "platform/sdl/thai_break.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <memory>

#include "platform/sdl/utf8.h"

namespace platform_sdl {

namespace {

// The breaker loads libthai's dictionary once; it is kept for the life of the process.
ThBrk* breaker() {
    static std::unique_ptr<ThBrk, void (*)(ThBrk*)> brk(th_brk_new(nullptr), th_brk_delete);
    return brk.get();
}

bool is_space(char32_t c) {
    return c == ' ' || c == 0x3000 || c == 0x00A0;
}

}  // namespace

void load_thai_breaker() {
    breaker();
}

std::vector<size_t> thai_break_points(std::string_view utf8) {
    std::vector<CodePoint> cps = decode_utf8(utf8);
    std::vector<size_t> out;
    if (cps.size() < 2) return out;

    std::vector<size_t> found;  // code point indices
    if (ThBrk* brk = breaker()) {
        std::vector<thwchar_t> wide(cps.size() + 1, 0);
        for (size_t i = 0; i < cps.size(); ++i) {
            // Zero-width spaces are explicit break hints: the breaker sees them as spaces.
            char32_t c = cps[i].value == 0x200B ? U' ' : cps[i].value;
            wide[i] = static_cast<thwchar_t>(c);
        }
        std::vector<int> pos(cps.size() + 1);
        int n = th_brk_wc_find_breaks(brk, wide.data(), pos.data(), pos.size());
        for (int k = 0; k < n; ++k)
            if (pos[k] > 0 && static_cast<size_t>(pos[k]) < cps.size()) found.push_back(pos[k]);
    } else {
        // Without the dictionary, spaces are the only safe places.
        for (size_t i = 1; i < cps.size(); ++i)
            if ((is_space(cps[i - 1].value) || cps[i - 1].value == 0x200B) && !is_space(cps[i].value))
                found.push_back(i);
    }

    std::vector<size_t> clusters = cluster_starts(utf8);
    for (size_t i : found) {
        size_t offset = cps[i].offset;
        // A break must start a cluster: never between a letter and the marks on it.
        if (std::binary_search(clusters.begin(), clusters.end(), offset) &&
            (out.empty() || out.back() < offset))
            out.push_back(offset);
    }
    return out;
}

namespace {

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
std::string_view trim_left(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// Cuts a word that is too wide for any line at cluster edges: the longest prefix that fits, at
// least one cluster per line so that the loop always moves on.
void cut_word(std::string_view word, float max_width, const std::function<float(std::string_view)>& measure,
              std::vector<std::string>& lines, std::string& rest) {
    std::vector<size_t> starts = cluster_starts(word);
    starts.push_back(word.size());
    size_t from = 0;  // index into starts
    while (from + 1 < starts.size()) {
        // Binary search for the last cluster end that still fits.
        size_t lo = from + 1, hi = starts.size() - 1, best = from + 1;
        while (lo <= hi) {
            size_t mid = (lo + hi) / 2;
            if (measure(word.substr(starts[from], starts[mid] - starts[from])) <= max_width) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        std::string_view piece = word.substr(starts[from], starts[best] - starts[from]);
        if (best == starts.size() - 1) {
            rest = std::string(piece);
            return;
        }
        lines.emplace_back(piece);
        from = best;
    }
    rest.clear();
}

void wrap_paragraph(std::string_view para, float max_width,
                    const std::function<float(std::string_view)>& measure, std::vector<std::string>& lines) {
    std::vector<size_t> cuts = thai_break_points(para);
    cuts.push_back(para.size());
    std::string line;
    size_t start = 0;
    for (size_t cut : cuts) {
        std::string_view piece = para.substr(start, cut - start);
        start = cut;
        std::string candidate = line + std::string(piece);
        if (line.empty() || measure(trim_right(candidate)) <= max_width) {
            line = std::move(candidate);
        } else {
            lines.emplace_back(trim_right(line));
            line = std::string(trim_left(piece));
        }
        if (measure(trim_right(line)) > max_width) {
            std::string word(trim_right(line));
            cut_word(word, max_width, measure, lines, line);
        }
    }
    lines.emplace_back(trim_right(line));
}

// A paragraph of both languages, "ไทย · English", that needs more than one line breaks at its
// " · " when that takes no more lines: the Thai above, the English below, each whole, rather than
// a line that ends halfway through the English. The " · " goes at that break.
void wrap_two_languages(std::string_view para, float max_width,
                        const std::function<float(std::string_view)>& measure,
                        std::vector<std::string>& lines) {
    constexpr std::string_view kBetween = " · ";
    std::vector<std::string> greedy;
    wrap_paragraph(para, max_width, measure, greedy);
    const size_t dot = para.find(kBetween);
    if (greedy.size() > 1 && dot != std::string_view::npos) {
        std::vector<std::string> split;
        wrap_paragraph(para.substr(0, dot), max_width, measure, split);
        wrap_paragraph(para.substr(dot + kBetween.size()), max_width, measure, split);
        if (split.size() <= greedy.size()) {
            lines.insert(lines.end(), split.begin(), split.end());
            return;
        }
    }
    lines.insert(lines.end(), greedy.begin(), greedy.end());
}

}  // namespace

std::vector<std::string> wrap_lines(std::string_view text, float max_width,
                                    const std::function<float(std::string_view)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        wrap_two_languages(para, max_width, measure, lines);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace platform_sdl
