// Tests of the interface's languages: every language file of the game has every key, a file that
// lacks one is caught (and the English text shows in its place, with a warning), and how the Thai
// and the English of a text join when both show.
#include "story/languages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/log.h"

namespace {

namespace fs = std::filesystem;

TEST(Languages, EveryLanguageFileOfTheGameHasEveryKey) {
    host::Log log;
    const host::Assets assets;
    ASSERT_GE(game::ui_languages(assets).size(), 2u);
    for (const std::string& gap : game::language_gaps(assets, log)) ADD_FAILURE() << gap;
}

// The figures a text gives (a speed factor, a price, a stage number) are the same in every
// language, so that a player reading the English is told what one reading the Thai is. A language
// may spell a figure out in words where the sentence reads better so: those keys are listed.
TEST(Languages, EveryLanguageGivesATextTheSameFigures) {
    const std::set<std::string> spelled_out = {"victory.star_time"};  // "A minute to spare"
    auto figures = [](const std::string& text) {
        std::multiset<std::string> out;
        for (size_t i = 0; i < text.size();) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
                ++i;
                continue;
            }
            const size_t start = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            out.insert(text.substr(start, i - start));
        }
        return out;
    };
    host::Log log;
    const host::Assets assets;
    const game::UiTexts& thai = game::ui_texts(assets, game::kThai, log);
    for (const std::string& code : game::ui_languages(assets)) {
        const game::UiTexts& other = game::ui_texts(assets, code, log);
        for (const std::string& key : thai.keys()) {
            if (spelled_out.count(key) || !other.has(key)) continue;
            const std::string a = thai.get(key, log), b = other.get(key, log);
            EXPECT_EQ(figures(a), figures(b))
                << key << ": \"" << a << "\" in Thai, \"" << b << "\" in " << code;
        }
    }
}

// A copy of the game's text files in a folder of the test's own.
struct CopiedTexts : ::testing::Test {
    fs::path root;
    host::Assets assets;
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("riftline-languages-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "text");
        for (const char* code : {"th", "en"})
            fs::copy_file(fs::path(host::Assets{}.root()) / "text" / game::ui_file(code),
                          root / "text" / game::ui_file(code));
        assets = host::Assets(root.string(), host::Assets{}.sounds());
    }
    void TearDown() override { fs::remove_all(root); }
    // Drops the line of `key` from a language's file.
    void drop(const std::string& code, const std::string& key) {
        const fs::path file = root / "text" / game::ui_file(code);
        std::ifstream in(file, std::ios::binary);
        std::ostringstream kept;
        bool dropped = false;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(key + " = ", 0) == 0) {
                dropped = true;
                continue;
            }
            kept << line << '\n';
        }
        in.close();
        ASSERT_TRUE(dropped) << code << " has no line for " << key;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << kept.str();
    }
};

TEST_F(CopiedTexts, AKeyOneFileLacksIsCaughtAndItsEnglishShows) {
    drop("th", "pause.resume");
    drop("en", "team.close");
    host::Log log;
    const std::vector<std::string> gaps = game::language_gaps(assets, log);
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_EQ(gaps[0], (root / "text/ui.en.txt").string() + " has no text `team.close` (ui.th.txt has it)");
    EXPECT_EQ(gaps[1], (root / "text/ui.th.txt").string() + " has no text `pause.resume` (ui.en.txt has it)");

    // In the game: the Thai screen shows the English text rather than a key, and says so once.
    EXPECT_EQ(game::ui_text(assets, "th", "pause.resume", log), "Resume");
    EXPECT_EQ(game::ui_text(assets, "th", "pause.resume", log), "Resume");
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("ui.th.txt has no text `pause.resume`; the English one is shown"),
              std::string::npos)
        << log.warnings()[0];
    // A key English lacks shows the key.
    EXPECT_EQ(game::ui_text(assets, "en", "team.close", log), "team.close");
}

TEST_F(CopiedTexts, AnotherLanguageIsOneMoreFile) {
    std::ofstream(root / "text/ui.fr.txt") << "language.name = Français\npause.resume = Reprendre\n";
    host::Log log;
    EXPECT_EQ(game::ui_languages(assets), (std::vector<std::string>{"en", "fr", "th"}));
    EXPECT_EQ(game::ui_text(assets, "fr", "pause.resume", log), "Reprendre");
    // ... which must have every key to be whole.
    EXPECT_FALSE(game::language_gaps(assets, log).empty());
}

TEST(JoinLanguages, PutsTheThaiAndTheEnglishSideBySideOrOneAboveTheOther) {
    using game::Join;
    struct Case {
        const char *thai, *english;
        Join join;
        const char* joined;
    } cases[] = {
        {"กลับ", "Back", Join::dot, "กลับ · Back"},
        {"ล็อก", "Locked", Join::lines, "ล็อก\nLocked"},
        {"แม่ทัพ", "General", Join::thai, "แม่ทัพ"},
        // Paragraph by paragraph when both have as many.
        {"หนึ่ง\nสอง", "One\nTwo", Join::dot, "หนึ่ง · One\nสอง · Two"},
        {"หนึ่ง\nสอง", "One, two", Join::dot, "หนึ่ง\nสอง · One, two"},
        // The figures after the words once.
        {"พลังชีวิต  {now} › {next}", "HP  {now} › {next}", Join::dot, "พลังชีวิต · HP  {now} › {next}"},
        {"พลังชีวิต  1", "HP  2", Join::dot, "พลังชีวิต  1 · HP  2"},
        // The back sign's mark once.
        {"\xE2\x80\xB9 กลับ", "\xE2\x80\xB9 Hub", Join::dot, "\xE2\x80\xB9 กลับ · Hub"},
        // Nothing to join.
        {"12", "12", Join::dot, "12"},
        {"", "Only English", Join::dot, "Only English"},
        {"ไทยเท่านั้น", "", Join::lines, "ไทยเท่านั้น"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::join_languages(c.thai, c.english, c.join), c.joined) << c.joined;
}

TEST(ShownCodes, AreTheLanguageOrThaiThenEnglish) {
    EXPECT_EQ(game::shown_codes("th"), (std::vector<std::string>{"th"}));
    EXPECT_EQ(game::shown_codes("en"), (std::vector<std::string>{"en"}));
    EXPECT_EQ(game::shown_codes("both"), (std::vector<std::string>{"th", "en"}));
}

}  // namespace

namespace {

TEST(DeviceLanguage, IsThaiForAThaiDeviceAndEnglishOtherwise) {
    const std::vector<std::string> game_has{"en", "th"};
    struct Case {
        std::vector<std::string> tags;  // most preferred first
        const char* language;
    } cases[] = {
        {{"th-TH"}, "th"},
        {{"th"}, "th"},
        {{"TH"}, "th"},
        {{"th_TH.UTF-8"}, "th"},
        {{"th_TH@calendar=buddhist"}, "th"},
        {{"en-US"}, "en"},
        {{"en_GB.UTF-8"}, "en"},
        {{"fr-FR"}, "en"},
        {{"zh-Hant-TW"}, "en"},
        {{}, "en"},
        {{""}, "en"},
        // The first language the game has decides.
        {{"fr-FR", "th-TH", "en-US"}, "th"},
        {{"en-US", "th-TH"}, "en"},
        {{"de", "fr"}, "en"},
        // A language of the same letters' start is another language.
        {{"tha"}, "en"},
        {{"thx-TH"}, "en"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& t : c.tags) shown += t + " ";
        EXPECT_EQ(game::device_language(c.tags, game_has), c.language) << shown;
    }
}

TEST(LanguageChoices, AreThaiEnglishTheOthersThenBoth) {
    EXPECT_EQ(game::language_choices(host::Assets{}), (std::vector<std::string>{"th", "en", "both"}));
}

TEST(LanguageName, IsTheLanguagesOwnWord) {
    host::Log log;
    EXPECT_EQ(game::language_name(host::Assets{}, "th", log), "ไทย");
    EXPECT_EQ(game::language_name(host::Assets{}, "en", log), "English");
    EXPECT_EQ(game::language_name(host::Assets{}, "both", log), "ไทย · English");
    EXPECT_TRUE(log.warnings().empty());
}

}  // namespace
