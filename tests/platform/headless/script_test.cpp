// Tests of script parsing: words and quotes, comments, the shape of each command, line numbers.
#include "platform/headless/script.h"

#include <gtest/gtest.h>

namespace {

using namespace platform_headless;

// Drops `quoted` and `raw`, so that a whole line can be compared in one expectation.
std::vector<std::string> texts(const std::vector<Word>& words) {
    std::vector<std::string> out;
    for (auto& w : words) out.push_back(w.text);
    return out;
}

TEST(ScriptWords, QuotesHoldSpacesAndEscapes) {
    std::vector<Word> w;
    std::string error;
    ASSERT_TRUE(split_words(R"(get  "แตะ script"	Text.text "a \"b\" \\c" x"y)", w, error)) << error;
    EXPECT_EQ(texts(w), (std::vector<std::string>{"get", "แตะ script", "Text.text", R"(a "b" \c)", "x\"y"}));
    EXPECT_TRUE(w[1].quoted);
    // `raw` keeps the word as written, surrounding quotes included, while `text` holds its
    // content.
    EXPECT_EQ(w[1].raw, "\"แตะ script\"");
    EXPECT_FALSE(w[4].quoted);  // a quote inside a word is an ordinary character
}

TEST(ScriptWords, AnEmptyQuotedWordIsAWord) {
    std::vector<Word> w;
    std::string error;
    ASSERT_TRUE(split_words(R"(pref set-text Name "")", w, error));
    // Four words: pref, set-text, Name and the empty one. Dropping it would make an empty value
    // look like a missing argument.
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[3].text, "");
    EXPECT_TRUE(w[3].quoted);
}

TEST(ScriptWords, BadQuotesAreReported) {
    std::vector<Word> w;
    std::string error;
    EXPECT_FALSE(split_words(R"(get "Hero Text.text)", w, error));
    EXPECT_NE(error.find("closing quote"), std::string::npos) << error;
    // Columns count from 1 and the error points at the opening quote: "get" takes columns 1 to 3,
    // the space column 4, the quote column 5.
    EXPECT_NE(error.find("column 5"), std::string::npos) << error;
    EXPECT_FALSE(split_words(R"(get "Hero"x Text.text)", w, error));
    EXPECT_NE(error.find("space after the closing quote"), std::string::npos) << error;
}

TEST(ScriptParse, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    std::vector<Command> c;
    ScriptError e;
    // The text starts with a UTF-8 byte order mark, which must be skipped or the first line would
    // not be seen as a comment. Comment, blank, comment, frames, blank and hold make six good
    // lines, so the error falls on the seventh.
    EXPECT_FALSE(parse_script(
        "\xEF\xBB\xBF# title\n\n   # indented comment\nframes 3\r\n  \t\nhold on\n\"#x\" ", c, e));
    EXPECT_EQ(e.line, 7);  // a quoted "#x" is a word, not a comment, and no command
    ASSERT_TRUE(parse_script("# title\n\nframes 3\r\n\nhold on\n#tail", c, e)) << e.message;
    // `c` was already used by the failed parse above, which had met two good commands before its
    // error. A size of 2 shows that none of them are left over.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].name, "frames");
    EXPECT_EQ(c[0].args[0].text, "3");  // the \r of a CRLF line is not part of the word
    EXPECT_EQ(c[1].line, 5);
}

TEST(ScriptParse, SetAndExpectTakeTheRestOfTheLineAsTheValue) {
    std::vector<Command> c;
    ScriptError e;
    ASSERT_TRUE(
        parse_script("expect Btn Button.operations [\"A.B\", \"C.D\"]  \n"
                     "set \"แตะ script\" Image.sprite \"swordgift (2)_0\"\n"
                     "expect Hero Text.text plain\n",
                     c, e))
        << e.message;
    ASSERT_EQ(c.size(), 3u);
    // The value keeps its inner spaces and quotes but loses the two spaces at the end of the line.
    // It starts with a bracket, not a quote, so it counts as unquoted.
    EXPECT_EQ(c[0].value->text, "[\"A.B\", \"C.D\"]");
    EXPECT_FALSE(c[0].value->quoted);
    EXPECT_EQ(c[1].args[0].text, "แตะ script");
    // Here the quotes enclose the whole value, so they are removed and `quoted` records that they
    // were there.
    EXPECT_EQ(c[1].value->text, "swordgift (2)_0");
    EXPECT_TRUE(c[1].value->quoted);
    EXPECT_EQ(c[2].value->text, "plain");
}

struct BadLine {
    const char* script;
    // Counted from 1, with comment and blank lines included.
    int line;
    // Only a part of the message, so the wording around it can change without touching the table.
    const char* message_part;
};

TEST(ScriptParse, BadLinesNameTheLineAndWhatWasExpected) {
    const BadLine cases[] = {
        {"frames 1\nfly away\n", 2, "a command ("},
        {"frames\n", 1, "frames N (0 arguments given)"},
        {"frames 1 2\n", 1, "frames N (2 arguments given)"},
        {"# c\nframes -1\n", 2, "a whole number of frames"},
        {"frames 1.5\n", 1, "a whole number of frames"},
        {"wait soon\n", 1, "a number of seconds"},
        {"wait -1\n", 1, "a number of seconds"},
        {"hold maybe\n", 1, "on or off"},
        {"focus lost\n", 1, "on or off, got \"lost\""},
        {"focus\n", 1, "focus on|off (0 arguments given)"},
        {"key Enter\n", 1, "a key (Return, Escape or Back), got \"Enter\""},
        {"key \"Escape\"\n", 1, "a key (Return, Escape or Back)"},
        {"key Return Escape\n", 1, "key Return|Escape|Back (2 arguments given)"},
        {"tap 10\n", 1, "tap X Y"},
        {"tap 10 y\n", 1, "canvas coordinates"},
        {"call Hero Heal\n", 1, "Class.Operation"},
        {"get Hero hp\n", 1, "Class.field"},
        {"get Hero .hp\n", 1, "Class.field"},
        {"get @ Text.text\n", 1, "a tag after @"},
        {"press +\n", 1, "a class name after +"},
        {"set Hero Text.text\n", 1, "a value after the field"},
        {"set Hero Text.text two words\n", 1, "quote a value that holds spaces"},
        {"expect Hero Text.text \"a\" \"b\"\n", 1, "one value"},
        {"expect-count Void many\n", 1, "a count"},
        {"expect-timescale fast\n", 1, "a time scale"},
        {"pref\n", 1, "pref get KEY"},
        {"pref put K 1\n", 1, "get, set-int, set-text or delete"},
        {"pref set-int K\n", 1, "pref set-int KEY V"},
        {"pref set-int K 3000000000\n", 1, "a 32-bit integer"},
        {"pref get K extra\n", 1, "pref get KEY"},
        {"\n\n\nget \"Hero Text.text\n", 4, "closing quote"},
        {"\"frames\" 1\n", 1, "a command"},
    };
    for (const BadLine& b : cases) {
        // New outputs for each row, so that a line or message left by the row before cannot
        // satisfy the checks.
        std::vector<Command> c;
        ScriptError e;
        EXPECT_FALSE(parse_script(b.script, c, e)) << b.script;
        EXPECT_EQ(e.line, b.line) << b.script;
        EXPECT_NE(e.message.find(b.message_part), std::string::npos) << b.script << " -> " << e.message;
    }
}

TEST(ScriptParse, EveryCommandOfTheTableIsAccepted) {
    std::vector<Command> c;
    ScriptError e;
    // Commands with several forms appear more than once: load and expect-scene take an index or a
    // name, tap takes a fraction, set-int a negative number, and targets are written bare, with @
    // or with +.
    const char* script =
        "frames 2\nload 3\nload Teamselected\nwait 0.5\npress Btn\ntouch @Guardian\nhold off\ntap 960 540.5\n"
        "call +PauseMenu PauseMenu.Resume\nget Hero GameObject.active\nset Hero Slider.value 3\n"
        "expect Hero Transform.position 1,2,3\ndump Hero\ncount Void\nexpect-count Void 0\npref get K\n"
        "pref set-int K -5\npref set-text K \"a b\"\npref delete K\nexpect-pref K absent\nexpect-scene 3\n"
        "expect-scene LaneTest\nexpect-timescale 0\nscreenshot out.png\n";
    ASSERT_TRUE(parse_script(script, c, e)) << e.line << ": " << e.message;
    // One command for each of the 24 lines. A line added to the script needs this number raised
    // with it.
    EXPECT_EQ(c.size(), 24u);
}

}  // namespace
