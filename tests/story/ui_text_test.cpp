// Tests of the interface text files: the `key = text` lines, the messages for bad lines, the key
// shown for a missing text, and that each of the game's own files is clean and in its language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log.h"
#include "story/languages.h"
#include "story/text_files.h"

namespace {

TEST(UiTextTest, ReadsKeysTextsCommentsAndEscapes) {
    host::Log log;
    // The input opens with a UTF-8 byte order mark and mixes CRLF with LF, so a mark or carriage
    // return left in place would spoil the heading or the first text.
    const auto t = game::UiTexts::parse(
        "\xEF\xBB\xBF# heading\r\n\n  pause.title =  พักเกม · Paused  \r\nhelp = one\\ntwo \\\\ three\\x\n",
        "ui.txt", log);
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.get("pause.title", log), "พักเกม · Paused");
    // In the file, `\n` becomes a line break and `\\` one backslash, while the unknown escape `\x`
    // keeps both its characters.
    EXPECT_EQ(t.get("help", log), "one\ntwo \\ three\\x");
}

TEST(UiTextTest, BadLinesAreReportedWithFileAndLineAndSkipped) {
    struct Case {
        const char* text;
        const char* message_part;
    } cases[] = {
        {"ok = a\nno equals sign here\n", "ui.txt:2: expected `key = text`"},
        {"ok = a\n\nbad key! = b\n", "ui.txt:3: `bad key!` is not a key"},
        {" = nothing\n", "ui.txt:1: `` is not a key"},
        {"ok = a\nok = b\n", "ui.txt:2: the key `ok` was given before"},
        {"ok = \xFF\n", "ui.txt:1: the line is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        host::Log log;
        const auto t = game::UiTexts::parse(c.text, "ui.txt", log);
        // Must be an ASSERT: the next check indexes the first warning.
        ASSERT_EQ(log.warnings().size(), 1u) << c.text;
        EXPECT_NE(log.warnings()[0].find(c.message_part), std::string::npos) << log.warnings()[0];
        if (std::string(c.text).starts_with("ok = a\n")) {
            EXPECT_EQ(t.get("ok", log), "a");  // the first good line of a key is kept
        }
    }
}

TEST(UiTextTest, AMissingKeyShowsTheKeyAndWarnsOnce) {
    host::Log log;
    const auto t = game::UiTexts::parse("a = b\n", "ui.txt", log);
    EXPECT_EQ(t.get("pause.nothing", log), "pause.nothing");
    EXPECT_EQ(t.get("pause.nothing", log), "pause.nothing");
    // Both lookups above share this log, so a warning for each would make two.
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("ui.txt has no text `pause.nothing`"), std::string::npos);
}

TEST(UiTextTest, EachLanguageFileOfTheGameIsCleanAndInItsOwnLanguage) {
    const host::Assets assets;
    const std::vector<std::string> codes = game::ui_languages(assets);
    ASSERT_EQ(codes, (std::vector<std::string>{"en", "th"}));
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        host::Log log;
        const auto t = game::UiTexts::load(assets, game::ui_file(code), log);
        EXPECT_TRUE(log.warnings().empty()) << log.warnings()[0];
        EXPECT_GT(t.size(), 100u);
        EXPECT_TRUE(t.has("language.name"));
        // A text pasted into the wrong file: every Thai text has Thai letters, no English one has.
        for (const std::string& key : t.keys()) {
            const bool thai = t.get(key, log).find("\xE0\xB8") != std::string::npos ||
                              t.get(key, log).find("\xE0\xB9") != std::string::npos;
            EXPECT_EQ(thai, code == "th") << key << ": " << t.get(key, log);
        }
    }
}

}  // namespace
