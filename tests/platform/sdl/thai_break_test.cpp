// Tests of the line breaker: libthai's word breaks on real Thai sentences, and greedy wrapping.
#include "platform/sdl/thai_break.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/sdl/utf8.h"

namespace {

using platform_sdl::thai_break_points;
using platform_sdl::wrap_lines;

// A sentence written with its word boundaries: '|' where a break must be offered, '~' where one
// may be (compound words either way). Everywhere else a break would cut a word.
struct Marked {
    const char* name;  // for the test's name
    const char* marked;
};
void PrintTo(const Marked& m, std::ostream* os) {
    *os << m.name;
}

struct Parsed {
    std::string text;
    std::vector<size_t> must, may;
};

Parsed parse(std::string_view m) {
    Parsed p;
    for (char c : m) {
        if (c == '|')
            p.must.push_back(p.text.size());
        else if (c == '~')
            p.may.push_back(p.text.size());
        else
            p.text += c;
    }
    return p;
}

class ThaiBreakSentences : public ::testing::TestWithParam<Marked> {};

TEST_P(ThaiBreakSentences, BreaksOnlyBetweenWords) {
    Parsed p = parse(GetParam().marked);
    std::vector<size_t> got = thai_break_points(p.text);
    for (size_t b : got) {
        bool allowed =
            std::count(p.must.begin(), p.must.end(), b) || std::count(p.may.begin(), p.may.end(), b);
        EXPECT_TRUE(allowed) << "break inside a word: \"" << p.text.substr(0, b) << "|" << p.text.substr(b)
                             << "\"";
    }
    for (size_t b : p.must)
        EXPECT_TRUE(std::count(got.begin(), got.end(), b))
            << "no break offered at \"" << p.text.substr(0, b) << "|" << p.text.substr(b) << "\"";
}

INSTANTIATE_TEST_SUITE_P(RealSentences, ThaiBreakSentences,
                         ::testing::Values(Marked{"everything_arises", "สรรพ~สิ่ง|ใดๆ|ล้วน|มี|เกิด|และ|ดับ|สูญ"},
                                           Marked{"general_report", "ท่าน|แม่~ทัพ |ข้า|ขอ|รายงาน"},
                                           Marked{"mixed_scripts", "Skull |โจมตี |25 |ครั้ง"},
                                           Marked{"latin", "hello |world"},
                                           Marked{"water_flows", "น้ำ|ไหล|ลง|สู่|ทะเล"},
                                           Marked{"army_attacks", "กองทัพ~ปีศาจ|กำลัง|บุก|เข้า~มา"}));

TEST(ThaiBreak, NeverSplitsALetterFromItsMarksOrALeadingVowelFromItsConsonant) {
    for (const char* s : {"สรรพสิ่งใดๆล้วนมีเกิดและดับสูญ", "ท่านแม่ทัพ ข้าขอรายงาน", "น้ำน้ำน้ำน้ำ", "เกิดแล้วไปโน่นไหม"}) {
        auto cps = platform_sdl::decode_utf8(s);
        for (size_t b : thai_break_points(s)) {
            auto it = std::find_if(cps.begin(), cps.end(), [&](auto& c) { return c.offset == b; });
            ASSERT_NE(it, cps.end()) << "break in the middle of a UTF-8 sequence in " << s;
            ASSERT_NE(it, cps.begin());
            EXPECT_FALSE(platform_sdl::is_combining(it->value)) << s << " at " << b;
            char32_t before = (it - 1)->value;
            EXPECT_FALSE(before >= 0x0E40 && before <= 0x0E44) << s << " at " << b;
        }
    }
}

TEST(ThaiBreak, OddInputGivesOrderedOffsetsInsideTheText) {
    for (std::string s : {std::string(""), std::string("ก"), std::string("\xFF\xFEท่าน\x80"),
                          std::string(" \n "), std::string(5000, 'x'), std::string("a b\0c d", 7)}) {
        std::vector<size_t> got = thai_break_points(s);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_GT(got[i], 0u);
            EXPECT_LT(got[i], s.size());
            if (i) {
                EXPECT_LT(got[i - 1], got[i]);
            }
        }
    }
}

// A measure like a monospaced font's: 10 per code point, marks 0 (they sit on their letter).
float mono(std::string_view s) {
    float w = 0;
    for (auto& c : platform_sdl::decode_utf8(s)) w += platform_sdl::is_combining(c.value) ? 0 : 10;
    return w;
}

std::string without_spaces(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

TEST(WrapLines, EveryLineFitsAndEndsAtAWordBoundary) {
    const std::string text = "ท่านแม่ทัพ ข้าขอรายงาน สรรพสิ่งใดๆล้วนมีเกิดและดับสูญ กองทัพปีศาจกำลังบุกเข้ามา";
    std::vector<size_t> breaks = thai_break_points(text);
    float longest_word = 0;
    for (size_t i = 0, from = 0; i <= breaks.size(); ++i) {
        size_t to = i < breaks.size() ? breaks[i] : text.size();
        longest_word = std::max(longest_word, mono(text.substr(from, to - from)));
        from = to;
    }
    for (float width : {40.f, 60.f, 95.f, 150.f, 400.f}) {
        std::vector<std::string> lines = wrap_lines(text, width, mono);
        ASSERT_FALSE(lines.empty());
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(mono(line), width) << "\"" << line << "\" at width " << width;
            joined += line;
        }
        // Nothing lost or reordered; only the spaces at the breaks go.
        EXPECT_EQ(without_spaces(joined), without_spaces(text));
        // Each line ends where the breaker allows a break, once every word fits on a line.
        if (width < longest_word) continue;
        size_t at = 0;
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            at = text.find(lines[i], at) + lines[i].size();
            while (at < text.size() && text[at] == ' ') ++at;
            EXPECT_TRUE(std::count(breaks.begin(), breaks.end(), at))
                << "line break inside a word after \"" << lines[i] << "\" at width " << width;
        }
    }
}

TEST(WrapLines, KeepsWordsWholeWhenTheyFit) {
    // 35 fits "เกิด" (three letters and a mark) but not "มีเกิด" or "เกิดและ": words move down whole.
    std::vector<std::string> lines = wrap_lines("มีเกิดและดับ", 35, mono);
    EXPECT_EQ(lines, (std::vector<std::string>{"มี", "เกิด", "และ", "ดับ"}));
}

TEST(WrapLines, CutsAWordWiderThanTheLineBetweenClusters) {
    std::vector<std::string> lines = wrap_lines("น้ำน้ำน้ำน้ำน้ำ", 25, mono);  // each น้ำ is 20 wide
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) EXPECT_EQ(line, "น้ำ");

    lines = wrap_lines(std::string(10000, 'a'), 300, mono);
    ASSERT_EQ(lines.size(), (10000u + 29) / 30);
    for (const std::string& line : lines) EXPECT_LE(mono(line), 300);
}

TEST(WrapLines, LineFeedsAlwaysBreak) {
    EXPECT_EQ(wrap_lines("ab\ncd", 1000, mono), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(wrap_lines("", 1000, mono), (std::vector<std::string>{""}));
    EXPECT_EQ(wrap_lines("a\n\nb", 1000, mono), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace

// A text in both languages that needs two lines puts its Thai above its English, when that takes
// no more lines than filling each line does; one line, or a split that would take more, is left as
// it was.
TEST(WrapLines, BreaksATwoLanguageTextAtItsDotWhenThatTakesNoMoreLines) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Fits one line: as it is.
        {"ใจเย็น · Stay calm now", 300, {"ใจเย็น · Stay calm now"}},
        // Filling the lines would give "ใจเย็น · Stay" / "calm now": the Thai goes above instead.
        {"ใจเย็น · Stay calm now", 140, {"ใจเย็น", "Stay calm now"}},
        // Split, it would take three lines ("ก" / "ab cd" / "ef") against two: filled as before.
        {"ก · ab cd ef", 60, {"ก · ab", "cd ef"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap_lines(c.text, c.width, mono), c.lines) << c.text << " at " << c.width;
}
