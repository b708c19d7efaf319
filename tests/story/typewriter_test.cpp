// Tests of the typewriter: the UTF-8 and UTF-16 conversions, and the reveal one 16-bit text unit at
// a time on real time, through a pause, on a schedule that does not fall behind, with surrogate
// pairs shown only once complete and one sentence at a time in a label.
#include "story/typewriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/engine.h"
#include "story/text_files.h"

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

// A behaviour that starts the typewriter when its scene starts, and again on `retype`.
class Typist final : public host::Behaviour {
public:
    host::Ref<host::Text> label;
    std::u16string sentence;
    float speed = 0;
    game::Typewriter typewriter;
    void activate() override { retype(sentence); }
    void retype(std::u16string next) { start(typewriter.type(time(), label, std::move(next), speed)); }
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
        typist = &t;
    }
    Typist* typist = nullptr;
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

// The real sentences at the game's own speed, 0.03 s a unit (1.8 frames): each unit is due
// 0.03 s after the one before it counted from the first, so a long sentence is complete within
// a frame of (N - 1) * 0.03 s, where a wait counted from the frame the last one ended in would
// cost two frames a unit and finish the story's first sentence a quarter second late.
TEST_F(TypewriterTest, ALongSentenceIsCompleteWithinAFrameOfItsScheduleAtAnyTimeScale) {
    host::Log log;
    const std::vector<std::string> story = game::load_sentences(host::Assets{}, game::story_file(1), log);
    ASSERT_FALSE(story.empty());
    std::string longest;
    for (int stage = 1; stage <= 6; ++stage)
        for (const std::string& line : game::load_sentences(host::Assets{}, game::dialogue_file(stage), log))
            if (game::utf8_to_utf16(line).size() > game::utf8_to_utf16(longest).size()) longest = line;
    const std::vector<std::string> sentences = {"ปี 5078", story[0], longest};
    ASSERT_EQ(game::utf8_to_utf16(story[0]).size(), 89u);
    ASSERT_GT(game::utf8_to_utf16(longest).size(), 89u);

    constexpr float kSpeed = 0.03f;
    for (float scale : {1.0f, 0.0f}) {
        for (const std::string& sentence : sentences) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ": " << sentence);
            engine.set_time_scale(scale);
            const std::u16string units = game::utf8_to_utf16(sentence);
            begin(units, kSpeed);
            engine.step();
            ASSERT_EQ(game::utf8_to_utf16(label->text).size(), 1u);
            const double first = engine.clock().real_time;
            int frames = 0;
            while (label->text != sentence && frames < 10000) engine.step(), ++frames;
            ASSERT_EQ(label->text, sentence);
            const double late = engine.clock().real_time - first - (units.size() - 1) * double(kSpeed);
            EXPECT_GE(late, -1e-6);
            EXPECT_LT(late, host::Clock::kFixedStep);
        }
    }
}

// Every unit on its own schedule: with a speed shorter than a frame, each frame shows every unit
// that has fallen due by then.
TEST_F(TypewriterTest, UnitsThatFallDueInOneFrameShowTogether) {
    begin(u"abcdefghij", 0.01f);  // 100 units a second, 1.67 a frame
    std::vector<size_t> seen;
    for (int frame = 1; frame <= 7; ++frame) {
        engine.step();
        seen.push_back(label->text.size());
    }
    // Unit k is due at k * 0.01 s after the first frame's time.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 4, 6, 7, 9, 10}));
}

// Starting a sentence while another one is typing into the same label: only the newer one is
// typed from then on, so the label ends equal to it instead of a mix of both.
TEST_F(TypewriterTest, ASecondSentenceEndsTheOneStillTypingInTheSameLabel) {
    begin(u"first sentence", 0.05f);
    for (int frame = 0; frame < 4; ++frame) engine.step();
    ASSERT_EQ(label->text, "fi");
    label->text.clear();
    typist->retype(u"second");
    for (int frame = 0; frame < 60; ++frame) engine.step();
    EXPECT_EQ(label->text, "second");
    EXPECT_EQ(engine.scene().routine_count(), 0u);
}

}  // namespace
