// Tests of the typewriter: the UTF-8 and UTF-16 conversions, and the reveal one 16-bit text unit at
// a time on real time, through a pause, with surrogate pairs shown only once complete.
#include "story/typewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/engine.h"

namespace {

TEST(TypewriterTextTest, ConvertsBetweenUtf8AndUtf16) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"ปี 5078", u"ปี 5078"},
        {"น้ำ", u"น\u0E49\u0E33"},
        {"a\xF0\x9F\x98\x80!", u"a\xD83D\xDE00!"},  // U+1F600, one code point, two units
        {"\xC3\xA9", u"\u00E9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::utf8_to_utf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(game::utf16_to_utf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(TypewriterTextTest, AHalfShownSurrogatePairIsLeftOutAndBadInputBecomesReplacement) {
    EXPECT_EQ(game::utf16_to_utf8(u"a\xD83D"), "a");
    EXPECT_EQ(game::utf16_to_utf8(u"\xDE00"
                                  u"b"),
              "\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(game::utf16_to_utf8(u"\xD83D"
                                  u"b"),
              "\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(game::utf8_to_utf16("a\xFF"
                                  "b"),
              u"a\xFFFD"
              u"b");
    EXPECT_EQ(game::utf8_to_utf16("\xC0\x80"), u"\xFFFD\xFFFD");  // overlong NUL
    EXPECT_EQ(game::utf8_to_utf16("\xE0\xB8"), u"\xFFFD");        // cut short
    std::string text = "ok";
    EXPECT_TRUE(game::clean_utf8(text));
    text = "o\xF5k";
    EXPECT_FALSE(game::clean_utf8(text));
    EXPECT_EQ(text, "o\xEF\xBF\xBDk");
}

// A behaviour that starts the typewriter when its scene starts.
class Typist final : public host::Behaviour {
public:
    host::Ref<host::Text> label;
    std::u16string sentence;
    float speed = 0;
    void activate() override { start(game::type_sentence(label, sentence, speed)); }
};

struct TypewriterTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Text* label = nullptr;

    void begin(std::u16string sentence, float speed, std::string initial = "") {
        host::Scene& s = engine.replace_scene("Typing");
        host::GameObject& l = s.create("Label");
        label = &l.add<host::Text>();
        label->text = std::move(initial);
        auto& t = s.create("Typist").add<Typist>();
        t.label = &l;
        t.sentence = std::move(sentence);
        t.speed = speed;
    }
    void TearDown() override { engine.set_time_scale(1); }
};

TEST_F(TypewriterTest, RevealsOneUnitPerWaitOnRealTimeThroughAPause) {
    // 0.05 s is three fixed frames; the time scale 0 must not hold the typewriter.
    const std::u16string sentence = u"ปี 5078";
    for (float scale : {0.0f, 1.0f}) {
        SCOPED_TRACE(scale);
        engine.set_time_scale(scale);
        begin(sentence, 0.05f);
        std::vector<size_t> seen;
        for (int frame = 1; frame <= 24; ++frame) {
            engine.step();
            seen.push_back(game::utf8_to_utf16(label->text).size());
        }
        for (int frame = 1; frame <= 24; ++frame) {
            const size_t expected = std::min<size_t>(sentence.size(), 1 + (frame - 1) / 3);
            EXPECT_EQ(seen[frame - 1], expected) << "frame " << frame;
        }
        // Seven units: complete (7 - 1) * 0.05 s after the first, at frame 1 + 18.
        EXPECT_EQ(seen[18], 7u);
        EXPECT_EQ(seen[17], 6u);
        EXPECT_EQ(label->text, "ปี 5078");
        // The routine ends one wait after the last unit.
        EXPECT_EQ(engine.scene().routine_count(), 0u);
    }
}

TEST_F(TypewriterTest, EndsOneWaitAfterTheLastUnit) {
    begin(u"ab", 0.05f);
    for (int frame = 1; frame <= 6; ++frame) engine.step();
    EXPECT_EQ(label->text, "ab");
    EXPECT_EQ(engine.scene().routine_count(), 1u);  // waiting after "b"
    engine.step();
    EXPECT_EQ(engine.scene().routine_count(), 0u);
}

TEST_F(TypewriterTest, AnEmptySentenceEndsAtOnceAndLeavesTheLabel) {
    begin(u"", 0.05f, "keep");
    engine.step();
    EXPECT_EQ(label->text, "keep");
    EXPECT_EQ(engine.scene().routine_count(), 0u);
}

TEST_F(TypewriterTest, ASurrogatePairShowsOnlyOnceCompleteButCountsTwoUnits) {
    begin(
        u"a\xD83D\xDE00"
        u"b",
        1.0f / 60);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        engine.step();
        seen.push_back(label->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "a\xF0\x9F\x98\x80",
                                              "a\xF0\x9F\x98\x80"
                                              "b",
                                              "a\xF0\x9F\x98\x80"
                                              "b"}));
}

TEST_F(TypewriterTest, AppendsToWhatTheLabelHoldsIncludingTrailingSpaces) {
    begin(u"ข ", 1.0f / 60, "ก");
    engine.step();
    EXPECT_EQ(label->text, "กข");
    label->text += "!";  // someone else writes in between
    engine.step();
    EXPECT_EQ(label->text, "กข! ");
}

}  // namespace
