// Tests of the story and dialogue text files: the counts, the fixed rows, the speakers by index and
// the placeholders, and how the loader reads lines, line ends, bad bytes and missing files.
#include "story/text_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/log.h"
#include "story/dialogue.h"
#include "story/typewriter.h"

namespace {

// Speaker prefixes as they stand in the dialogue files. The player's is the bare separator, since
// the saved name is put in front of it at run time.
const std::string kSoldier = "ทหาร : ";
const std::string kVoidSoldier = "ทหารวอยด์ : ";
const std::string kGeneral = "1 ใน 6 แม่ทัพวอยด์ โอริมม์ : ";
const std::string kPlayer = " : ";
const std::string kCaption = "<ทางฝั่งมนุษย์>";

// Loads from the default assets and fails the test on any warning, but still returns the lines, so
// the caller's own checks run too.
std::vector<std::string> load(const std::string& file) {
    host::Log log;
    auto lines = game::load_sentences(host::Assets{}, file, log);
    EXPECT_TRUE(log.warnings().empty()) << file << ": " << (log.warnings().empty() ? "" : log.warnings()[0]);
    return lines;
}

// The speaker code of a line as written in its file.
std::string speaker(const std::string& line) {
    if (line == kCaption) return "N";
    // The order of these tests does not matter. Each looks at the start of the line and no prefix
    // begins with another: the void soldier's name starts like the soldier's, but differs before
    // the separator.
    if (line.starts_with(kPlayer)) return "P";
    if (line.starts_with(kGeneral)) return "G";
    if (line.starts_with(kVoidSoldier)) return "VS";
    if (line.starts_with(kSoldier)) return "S";
    // No entry of the expected table is "?", so an unknown speaker fails the comparison.
    return "?";
}

// Unlike speaker(), this looks anywhere in the line, so a separator in the middle of a story
// sentence counts as well.
bool has_prefix(const std::string& line) {
    for (const std::string* p : {&kSoldier, &kVoidSoldier, &kGeneral})
        if (line.find(*p) != std::string::npos) return true;
    return line.find(" : ") != std::string::npos;
}

TEST(StoryTextTest, PartsHaveTheirCountsPlaceholdersAndFixedRows) {
    const size_t counts[] = {9, 6, 9, 9};
    std::vector<std::vector<std::string>> parts;
    for (int part = 1; part <= 4; ++part) {
        parts.push_back(load(game::story_file(part)));
        // Must be an ASSERT, because the fixed rows below index into the parts without a check of
        // their own.
        ASSERT_EQ(parts.back().size(), counts[part - 1]) << "part " << part;
        for (size_t i = 0; i < parts.back().size(); ++i) {
            const std::string& s = parts.back()[i];
            SCOPED_TRACE(testing::Message() << "part " << part << " index " << i);
            EXPECT_FALSE(has_prefix(s)) << s;  // the story has no speakers
            // Index 0 of parts 2 to 4 is the empty placeholder; every other sentence has text.
            EXPECT_EQ(s.empty(), part >= 2 && i == 0);
        }
    }
    EXPECT_EQ(parts[0][0], "สรรพสิ่งใดๆล้วนมีเกิดและดับสูญ...นี่คือกฎเกณฑ์ที่ควบคุมความเป็นไปดั้งเดิมมาตั้งแต่อดีตกาล");
    EXPECT_EQ(parts[0][4], "ปี 5078");
    // Two Thai characters, a space and four digits make 7 units, where the UTF-8 string has 11
    // bytes. This pins the unit that typing speed is measured in.
    EXPECT_EQ(game::utf8_to_utf16(parts[0][4]).size(), 7u);
    EXPECT_EQ(parts[0][8], "แต่เป็นหายนะที่เกือบจะทำให้สูญสิ้นอารยธรรม!!");
    EXPECT_EQ(parts[1][5], "พละกำลัง...สติปัญญา...และเทคโนโลยีของพวกมันไม่ใช่สิ่งที่มนุษย์จะเทียบได้!");
    EXPECT_EQ(parts[2][8], "แต่ทว่า...ท่ามกลางความมืดมิด แสงแห่งความหวังอันริบหรี่ก็ได้ปรากฎขึ้นมาในที่สุด!!");
    EXPECT_EQ(parts[3][8], "การโต้กลับของมนุษยชาติ กำลังจะเริ่มขึ้นต่อจากนี้ไป!!!");
}

TEST(DialogueTextTest, StagesHaveTheirSpeakersByIndex) {
    // Rows shorter than 18 are filled with null pointers. These are never compared, because the
    // line count is asserted against `counts` before the loop over the lines.
    const char* speakers[6][18] = {
        {"P", "S", "P", "P", "S", "P", "P", "P", "P", "P"},
        {"G", "VS", "G", "G", "VS", "G", "G", "G", "VS", "N", "S", "P", "S", "P", "S", "P", "S", "P"},
        {"P", "S", "P", "S", "P", "S", "P", "S", "P", "S", "P"},
        {"G", "VS", "G", "G", "VS", "G", "G", "VS", "G", "G", "VS", "G", "VS", "G", "VS"},
        {"P", "S", "P", "S", "P", "P", "P", "S", "P", "S", "S", "S", "S", "P"},
        {"G", "P", "G", "P", "G", "G", "G", "G", "G", "G", "G", "G", "G", "G"},
    };
    const size_t counts[] = {10, 18, 11, 15, 14, 14};
    for (int stage = 1; stage <= 6; ++stage) {
        const auto lines = load(game::dialogue_file(stage));
        ASSERT_EQ(lines.size(), counts[stage - 1]) << "stage " << stage;
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " index " << i << ": " << lines[i]);
            EXPECT_EQ(speaker(lines[i]), speakers[stage - 1][i]);
            // Something is said after the prefix.
            EXPECT_GT(lines[i].size(), lines[i].find(" : ") + 3);
        }
    }
}

TEST(DialogueTextTest, FixedRowsAreExact) {
    std::vector<std::vector<std::string>> stages;
    for (int stage = 1; stage <= 6; ++stage) stages.push_back(load(game::dialogue_file(stage)));
    // Guards the access to index 13 below.
    ASSERT_EQ(stages[5].size(), 14u);
    EXPECT_EQ(stages[0][0], " : เจ้าพวกวอยด์! มันฝ่าฐานที่มันแห่งที่ 11 มาได้แล้วงั้นรึ!");
    EXPECT_EQ(stages[0][1], "ทหาร : ท่านแม่ทัพ! พวกเราจะทำอย่างไรดีขอรับ!");
    EXPECT_EQ(stages[1][0], "1 ใน 6 แม่ทัพวอยด์ โอริมม์ : หืม? กองทัพที่ถูกส่งไปก่อนนี้ถูกทำลายไปแล้วงั้นเหรอ");
    EXPECT_EQ(stages[1][8], "ทหารวอยด์ : ระ...รับคำสั่ง!");
    EXPECT_EQ(stages[1][9], "<ทางฝั่งมนุษย์>");
    EXPECT_EQ(stages[1][14], "ทหาร : พวกเราควรทำอย่างไรดีขอรับ!?");
    EXPECT_EQ(stages[2][7], "ทหาร : พวกเราควรทำอย่างไรดีขอรับ!?");
    EXPECT_EQ(stages[2][4], " : !?");
    EXPECT_EQ(stages[5][13], "1 ใน 6 แม่ทัพวอยด์ โอริมม์ : แด่เทพมรณาผู้ยิ่งใหญ่!!!");
}

TEST(DialogueTextTest, PlayerLinesGetTheNameInFront) {
    // The four kinds of line: a player's line, another speaker's, the caption, and a player's line
    // with nothing after the separator, which still gets the name.
    const std::vector<std::string> lines = {" : ไปกันเถอะ", "ทหาร : ขอรับ!", "<ทางฝั่งมนุษย์>", " : "};
    const auto named = game::Dialogue::Build(lines, "อรุณ");
    EXPECT_EQ(named, (std::vector<std::string>{"อรุณ : ไปกันเถอะ", "ทหาร : ขอรับ!", "<ทางฝั่งมนุษย์>", "อรุณ : "}));
    // With an empty name the lines come back unchanged.
    EXPECT_EQ(game::Dialogue::Build(lines, ""), lines);
}

// A line end closes a line rather than separating two: "a" and "a\n" both give one sentence,
// "a\n\n" gives a second, empty one, and empty text gives none. The carriage return of a "\r\n"
// and a leading byte order mark are dropped, while spaces at either end stay. Empty lines must
// survive because sentences are found by index and the story's placeholders are empty.
TEST(TextFilesTest, OneSentenceALineKeepingSpacesAndEmptyLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\n", {"a"}},
        {"a", {"a"}},
        {"\na\nb\n", {"", "a", "b"}},
        {"a\r\nb \r\n\r\n", {"a", "b ", ""}},
        {"\xEF\xBB\xBFปี 5078\n", {"ปี 5078"}},
        {"a\n\n", {"a", ""}},
        {" : ท่าน \n", {" : ท่าน "}},
    };
    for (const Case& c : cases) {
        host::Log log;
        EXPECT_EQ(game::parse_sentences(c.text, "t.txt", log), c.lines) << testing::PrintToString(c.text);
        EXPECT_TRUE(log.warnings().empty());
    }
}

TEST(TextFilesTest, BadBytesAreReportedWithTheirLineAndReplaced) {
    host::Log log;
    // FF is never valid in UTF-8, and C3 needs a continuation byte that "(" is not, so each
    // becomes its own replacement character and "(" is kept. ED A0 80 encodes a surrogate, which
    // UTF-8 forbids, and its three bytes become a single replacement.
    const auto lines = game::parse_sentences("ok\nab\xFF\xC3(\n\xED\xA0\x80z\n", "story_9.txt", log);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ok");
    EXPECT_EQ(lines[1], "ab\xEF\xBF\xBD\xEF\xBF\xBD(");
    EXPECT_EQ(lines[2], "\xEF\xBF\xBDz");
    ASSERT_EQ(log.warnings().size(), 2u);
    EXPECT_NE(log.warnings()[0].find("story_9.txt:2"), std::string::npos) << log.warnings()[0];
    EXPECT_NE(log.warnings()[1].find("story_9.txt:3"), std::string::npos) << log.warnings()[1];
}

// A temporary assets folder for one test. `dir` must stay declared before `assets`, which is
// initialised from it. The destructor removes the folder even when a failed ASSERT leaves the test
// early.
struct AssetsFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("riftline-text-" + std::to_string(::getpid()));
    host::Assets assets{dir.string(), ""};
    AssetsFolder() { std::filesystem::create_directories(dir / "text"); }
    ~AssetsFolder() { std::filesystem::remove_all(dir); }
};

TEST(TextFilesTest, AMissingOrUnreadableFileGivesOneMessageNamingItAndNoSentences) {
    AssetsFolder assets;
    { std::ofstream(assets.dir / "text" / "story_1.txt") << "หนึ่ง\nสอง\n"; }
    // The path exists, so this covers a file that is found but cannot be read, apart from the
    // missing one below.
    std::filesystem::create_directories(assets.dir / "text" / "story_3.txt");  // a folder, not a file
    host::Log log;
    EXPECT_EQ(game::load_sentences(assets.assets, "story_1.txt", log),
              (std::vector<std::string>{"หนึ่ง", "สอง"}));
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_TRUE(game::load_sentences(assets.assets, "story_2.txt", log).empty());
    // The log is shared by all three loads: the good file adds nothing and each failed one adds
    // exactly one message.
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("story_2.txt"), std::string::npos) << log.warnings()[0];
    EXPECT_TRUE(game::load_sentences(assets.assets, "story_3.txt", log).empty());
    ASSERT_EQ(log.warnings().size(), 2u);
    EXPECT_NE(log.warnings()[1].find("story_3.txt"), std::string::npos) << log.warnings()[1];
}

}  // namespace
