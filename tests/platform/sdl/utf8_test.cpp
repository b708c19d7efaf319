// Tests of the UTF-8 helpers text layout stands on: decoding bad input, cleaning, script runs.
#include "platform/sdl/utf8.h"

#include <gtest/gtest.h>

namespace {

using namespace platform_sdl;

TEST(Utf8, BadSequencesDecodeAsOneReplacementEach) {
    struct Case {
        std::string in;
        std::vector<char32_t> out;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         {'a', 0xFFFD, 'b'}},
        {"\xE0\xB8", {0xFFFD}},          // a truncated Thai letter
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},  // an overlong '/'
        {"\xED\xA0\x80", {0xFFFD}},      // a surrogate
        {"ก\xF0\x9F\x98\x80", {0x0E01, 0x1F600}},
    };
    for (const Case& c : cases) {
        auto cps = decode_utf8(c.in);
        std::vector<char32_t> got;
        size_t covered = 0;
        for (auto& cp : cps) {
            got.push_back(cp.value);
            EXPECT_EQ(cp.offset, covered);
            covered += cp.length;
        }
        EXPECT_EQ(got, c.out);
        EXPECT_EQ(covered, c.in.size());
    }
}

TEST(Utf8, CleanTextKeepsLineFeedsAndDropsOtherControls) {
    EXPECT_EQ(clean_text("a\tb\r\nc\x01\x7F"
                         "d"),
              "a b\ncd");
    EXPECT_EQ(clean_text("x\xFFy"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(clean_text("\xEF\xBB\xBFท่าน"), "ท่าน");
}

TEST(Utf8, ScriptRunsSplitThaiFromTheRestAndKeepMarksWithTheirLetter) {
    auto runs = script_runs("HP: 100 ท่านแม่ทัพ!! e\xCC\x81");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].thai);
    EXPECT_EQ(runs[0].text, "HP: 100 ");
    EXPECT_TRUE(runs[1].thai);
    EXPECT_EQ(runs[1].text, "ท่านแม่ทัพ");
    EXPECT_FALSE(runs[2].thai);
    EXPECT_EQ(runs[2].text, "!! e\xCC\x81");  // the combining accent stays on its e
}

TEST(Utf8, ClustersNeverStartOnAMark) {
    std::string s = "น้ำเกิด";
    std::vector<size_t> starts = cluster_starts(s);
    // น้ำ is one cluster (letter, tone mark, sara am); then เกิ (leading vowel, consonant, mark); then ด.
    EXPECT_EQ(starts, (std::vector<size_t>{0, 9, 18}));
}

}  // namespace
