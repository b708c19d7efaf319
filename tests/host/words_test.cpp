// Tests of the small formats' word reader and escaper: bare and quoted words, the three escape
// rules, where a malformed word goes wrong, texts written and read back under each rule, and the
// game's own files reading the same under the shared rules as under the readers they replaced.
#include "host/words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/assets.h"

namespace {

using host::Escapes;
using host::WordError;

// What one line yields: the words read before reading stopped, and the error that tells a clean
// end of line from a malformed word.
struct Read {
    std::vector<std::string> texts;
    WordError error;
};

// Calls next_word until it returns false, which happens both at the end of the line and at a
// malformed word, so callers must check error.kind to tell the two apart. pos lives outside the
// loop because next_word moves it forward from word to word.
Read read(std::string_view line, Escapes escapes) {
    Read r;
    size_t pos = 0;
    host::LineWord w;
    while (host::next_word(line, pos, escapes, w, r.error)) r.texts.push_back(w.text);
    return r;
}

TEST(Words, BareAndQuotedWordsWithEachEscapeSet) {
    struct Case {
        const char* line;
        Escapes escapes;
        std::vector<std::string> texts;
    };
    // The same escapes run under three rules: \n stays two characters under quotes and becomes a
    // newline under line_breaks, while \t and \x41 are read only under full, as a tab and A. A
    // trailing \r counts as space, and "" is a word of its own, though empty.
    const Case cases[] = {
        {"  set\tHero \"a b\"\r", Escapes::quotes, {"set", "Hero", "a b"}},
        {R"("say \"hi\" \\ \n")", Escapes::quotes, {"say \"hi\" \\ \\n"}},
        {R"("say \"hi\" \\ \n\t\x41")", Escapes::line_breaks, {"say \"hi\" \\ \n\\t\\x41"}},
        {R"("say \"hi\" \\ \n\t\x41")", Escapes::full, {"say \"hi\" \\ \n\tA"}},
        {R"("" x)", Escapes::full, {"", "x"}},
    };
    for (const Case& c : cases) {
        Read r = read(c.line, c.escapes);
        EXPECT_EQ(r.texts, c.texts) << c.line;
        EXPECT_EQ(r.error.kind, WordError::none) << c.line;
    }
}

TEST(Words, AMalformedWordSaysWhatAndWhere) {
    struct Case {
        const char* line;
        Escapes escapes;
        WordError::Kind kind;
        size_t column;
        char escape;
    };
    // Columns count from 1. An unclosed word is placed at its opening quote, a missing space at
    // the closing quote (column 8 in a "shut"x), and a bad escape at its backslash, with the
    // character after that in escape. In the second case the escaped quote does not close the
    // word.
    const Case cases[] = {
        {"a \"open", Escapes::quotes, WordError::unclosed, 3, 0},
        {"a \"open\\\"", Escapes::full, WordError::unclosed, 3, 0},
        {"a \"shut\"x", Escapes::quotes, WordError::no_space_after, 8, 0},
        {"\"\\q\"", Escapes::full, WordError::bad_escape, 2, 'q'},
        {"\"\\x4\"", Escapes::full, WordError::bad_escape, 2, 'x'},
    };
    for (const Case& c : cases) {
        Read r = read(c.line, c.escapes);
        EXPECT_EQ(r.error.kind, c.kind) << c.line;
        EXPECT_EQ(r.error.column, c.column) << c.line;
        EXPECT_EQ(r.error.escape, c.escape) << c.line;
    }
}

TEST(Words, QuotedTextsReadBackAsWrittenUnderEachRule) {
    // The last two texts are the awkward ones: a backslash followed by n must not come back as a
    // newline, and a final backslash must not swallow the closing quote.
    const std::string texts[] = {
        "", "plain", "ไทย · English", "a \"b\" \\c", "line\nbreak\ttab", "\x01\x1f\x7f", "\\n", "end\\"};
    for (Escapes rule : {Escapes::quotes, Escapes::line_breaks, Escapes::full})
        for (const std::string& t : texts) {
            const std::string q = host::quote(t, rule);
            // Words on both sides show that the quoted text ends where it should: exactly three
            // words must come back, whatever spaces it holds.
            const std::string line = "type " + q + " 3";
            Read r = read(line, rule);
            ASSERT_EQ(r.texts.size(), 3u) << line;
            EXPECT_EQ(r.texts[1], t) << line;
            std::string alone;
            EXPECT_TRUE(host::read_quoted(q, rule, alone)) << q;
            EXPECT_EQ(alone, t) << q;
            // The 5 is the length of "type " before the opening quote. The result is the position
            // just past the closing quote, so an empty text, written as two quotes, gives 7.
            EXPECT_EQ(host::quoted_end(line, 5, rule), 5 + q.size()) << line;
        }
}

// The forms the harness prints are exact: the field printer escapes the quote and the backslash
// only, the replay file every control character, a dump's JSON the control characters as \u.
TEST(Words, EachWrittenFormIsExact) {
    const std::string t = "a\"b\\c\nd\te\x01\x7f";
    EXPECT_EQ(host::quote(t, Escapes::quotes), "\"a\\\"b\\\\c\nd\te\x01\x7f\"");
    EXPECT_EQ(host::quote(t, Escapes::line_breaks), "\"a\\\"b\\\\c\\nd\te\x01\x7f\"");
    // A raw literal, so each escape here is expected as a backslash and letters. The byte 0x7f is
    // escaped under this rule, but quote_json below leaves it as it is.
    EXPECT_EQ(host::quote(t, Escapes::full), R"("a\"b\\c\nd\te\x01\x7f")");
    EXPECT_EQ(host::quote_json(t), "\"a\\\"b\\\\c\\u000ad\\u0009e\\u0001\x7f\"");
}

TEST(Words, AQuotedTextInsideALongerValue) {
    // The opening quote is at 2, the escaped one at 6 is passed over, and the closing one at 8
    // gives 9.
    EXPECT_EQ(host::quoted_end(R"(x "a,\"b" y)", 2, Escapes::quotes), 9u);
    EXPECT_EQ(host::quoted_end(R"(x "open\")", 2, Escapes::quotes), std::string_view::npos);
    EXPECT_EQ(host::quoted_end(R"("\q")", 0, Escapes::full), std::string_view::npos);
    // Starts non-empty to show that a failed read leaves the output untouched. read_quoted wants
    // one quoted text spanning its whole input, so two texts, or a missing opening quote, fail.
    std::string text = "kept";
    EXPECT_FALSE(host::read_quoted(R"("a" "b")", Escapes::quotes, text));
    EXPECT_FALSE(host::read_quoted(R"(a")", Escapes::quotes, text));
    EXPECT_EQ(text, "kept");
}

TEST(Words, ATextWithoutQuotesReadsItsRulesEscapesAndKeepsEveryOtherBackslash) {
    struct Case {
        const char* text;
        Escapes rule;
        const char* read;
    };
    // Unlike in a quoted word, an unknown or incomplete escape is no error here: \q, \x4 and a
    // final backslash stay as written.
    const Case cases[] = {
        {R"(one\ntwo \\ \" \t \q end\)", Escapes::line_breaks, "one\ntwo \\ \" \\t \\q end\\"},
        {R"(one\ntwo \\ \" \t)", Escapes::quotes, "one\\ntwo \\ \" \\t"},
        {R"(\t \x41 \q \x4)", Escapes::full, "\t A \\q \\x4"},
    };
    for (const Case& c : cases) EXPECT_EQ(host::unescape(c.text, c.rule), c.read) << c.text;
}

TEST(Words, ASettingLineSplitsAtItsFirstEqualsSign) {
    struct Case {
        const char* line;
        host::Setting kind;
        const char* key;
        const char* value;
    };
    // Spaces around the key and the value are dropped, and later equals signs belong to the value.
    // A line without one still hands back its trimmed text as the key.
    const Case cases[] = {
        {" \tpause.title = พักเกม · Paused \r", host::Setting::setting, "pause.title", "พักเกม · Paused"},
        {"a.B.c=x = y", host::Setting::setting, "a.B.c", "x = y"},
        {"key =", host::Setting::setting, "key", ""},
        {"  # a = comment", host::Setting::none, "", ""},
        {" \t\r", host::Setting::none, "", ""},
        {"  no equals here ", host::Setting::no_equals, "no equals here", ""},
    };
    for (const Case& c : cases) {
        std::string_view key, value;
        EXPECT_EQ(host::read_setting(c.line, key, value), c.kind) << c.line;
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

// The readers the shared rules replaced, kept here to show that every file the game ships and every
// scenario reads the same both ways.
std::string old_interface_text(std::string_view s) {  // \n and \\ only
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Both characters of a pair are consumed together, so two backslashes and an n read as one
        // backslash and an n, not as a newline. A final backslash is kept.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\'))
            out += s[++i] == 'n' ? '\n' : '\\';
        else
            out += s[i];
    }
    return out;
}
std::string old_field_text(std::string_view s) {  // a backslash before anything took it
    std::string out;
    // s includes its quotes, so the loop skips the first and last characters. The i + 2 bound
    // stops a backslash from taking the closing quote. Here \n gives a plain n, where the quotes
    // rule keeps both characters, so a file holding one would show up as a difference.
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == '\\' && i + 2 < s.size()) ++i;
        out += s[i];
    }
    return out;
}

// Looks at this directory only, not below it, and throws if it cannot be opened.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".txt") out.push_back(e.path());
    return out;
}
std::vector<std::string> lines_of(const std::filesystem::path& p) {
    // A file that cannot be opened gives no lines and no error, which is why the test below also
    // counts what it compared.
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(Words, TheShippedFilesReadTheSameUnderTheSharedRules) {
    const std::filesystem::path assets = host::Assets{}.root();
    size_t texts = 0;
    for (const char* file : {"text/ui.th.txt", "text/ui.en.txt"})
        for (const std::string& line : lines_of(assets / file)) {
            EXPECT_EQ(host::unescape(line, Escapes::line_breaks), old_interface_text(line)) << line;
            texts += line.find('\\') != std::string::npos;
        }
    EXPECT_GT(texts, 0u) << "the interface texts hold line breaks: the comparison above must have met some";
    // Every quoted text of a tuning file or a scenario, as a field value reads it.
    std::vector<std::filesystem::path> files = files_in(assets / "tuning");
    for (const auto& p : files_in(std::filesystem::path(RIFTLINE_TEST_DIR) / "scenarios")) files.push_back(p);
    size_t quoted = 0;
    for (const auto& p : files)
        for (const std::string& line : lines_of(p))
            for (size_t open = line.find('"'); open != std::string::npos;) {
                // Starts at an opening quote. If no end is found, the rest of the line is skipped
                // without a failure.
                const size_t end = host::quoted_end(line, open, Escapes::quotes);
                if (end == std::string_view::npos) break;
                const std::string_view q = std::string_view(line).substr(open, end - open);
                std::string now;
                EXPECT_TRUE(host::read_quoted(q, Escapes::quotes, now)) << p << ": " << line;
                EXPECT_EQ(now, old_field_text(q)) << p << ": " << line;
                ++quoted;
                // Searching on from past the closing quote keeps it from being taken for the next
                // opening one.
                open = line.find('"', end);
            }
    EXPECT_GT(quoted, 0u);
}

}  // namespace
