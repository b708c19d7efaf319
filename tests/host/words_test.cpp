// Tests of the line formats' word reader: bare and quoted words, the two escape sets, and where a
// malformed word goes wrong.
#include "host/words.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::Escapes;
using host::WordError;

struct Read {
    std::vector<std::string> texts;
    WordError error;
};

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
    const Case cases[] = {
        {"  set\tHero \"a b\"\r", Escapes::quotes, {"set", "Hero", "a b"}},
        {R"("say \"hi\" \\ \n")", Escapes::quotes, {"say \"hi\" \\ \\n"}},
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

TEST(Words, QuotedTextsReadBackAsWritten) {
    const std::string texts[] = {
        "", "plain", "ไทย · English", "a \"b\" \\c", "line\nbreak\ttab", "\x01\x1f\x7f"};
    for (const std::string& t : texts) {
        const std::string line = "type " + host::quote_escaped(t) + " 3";
        Read r = read(line, Escapes::full);
        ASSERT_EQ(r.texts.size(), 3u) << line;
        EXPECT_EQ(r.texts[1], t) << line;
    }
}

}  // namespace
