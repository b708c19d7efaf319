// Tests of the language the game shows and the options' language button: the device's language
// until the player chooses, the choice kept in the settings and never in the save, and the title
// menu's and the hub's texts following a press where they stand.
#include "content/controls/language_button.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "state/saved_keys.h"
#include "story/languages.h"

namespace {

// GoogleTest builds a new fixture for each test, so no setting, saved value or warning carries
// over from one to the next. The storage is declared before the engine, which is constructed on
// it, and so it is also destroyed after it.
struct LanguageTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    void SetUp() override { content::register_scenes(engine); }
    // Throws on a missing object, so a renamed label fails the test with its name instead of
    // dereferencing null.
    host::GameObject& named(const std::string& name) {
        host::GameObject* o = engine.scene().find_any(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    const std::string& text(const std::string& name) { return named(name).require<host::Text>().text; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    // The press is only queued here; the frames that follow let the engine deliver it and the
    // texts change before a test reads them.
    void press(const std::string& name) {
        engine.queue_press(named(name));
        frames(2);
    }
    std::string shown() { return game::shown_language(engine.game()); }
};

TEST_F(LanguageTest, TheDevicesLanguageShowsUntilThePlayerChooses) {
    EXPECT_EQ(shown(), "en") << "a device that says nothing";
    // The first entry decides: "th-TH" gives "th" despite its region part, and the "en-US" after
    // it does not win.
    engine.set_device_languages({"th-TH", "en-US"});
    EXPECT_EQ(shown(), "th");
    engine.settings().set("language", "both");
    EXPECT_EQ(shown(), "both");
    engine.set_device_languages({"en-US"});
    EXPECT_EQ(shown(), "both") << "the player's choice stands whatever the device says";
}

TEST_F(LanguageTest, AChoiceTheGameDoesNotHaveIsSaidOnceAndTheDevicesLanguageShows) {
    engine.set_device_languages({"th"});
    // Written straight into the settings, past the check in choose_language that the end of this
    // test exercises.
    engine.settings().set("language", "klingon");
    EXPECT_EQ(shown(), "th");
    // The repeated read matters: two reads must leave exactly one warning.
    EXPECT_EQ(shown(), "th");
    // An assertion that stops the test, because the next check indexes the first warning.
    ASSERT_EQ(engine.log().warnings().size(), 1u);
    EXPECT_EQ(
        engine.log().warnings()[0],
        "the settings' language \"klingon\" is not one this game has (expected one of th, en, both); the "
        "device's language is shown");
    // A refused choice returns false and writes nothing, so the earlier bad value is still there
    // afterwards.
    EXPECT_FALSE(game::choose_language(engine.game(), "fr"));
    EXPECT_EQ(engine.settings().get("language"), "klingon");
}

TEST_F(LanguageTest, TheTitlesButtonGoesThroughTheLanguagesAndEveryTextFollows) {
    engine.set_device_languages({"th-TH"});
    ASSERT_TRUE(engine.load_scene_now("TitleMenu"));
    frames(2);
    // Touch and release each get frames of their own, so the engine steps with the touch down
    // before it steps with it up.
    engine.set_primary_touch_held(true);
    frames(2);
    engine.set_primary_touch_held(false);
    frames(2);
    press("OptionsButton");
    ASSERT_TRUE(named("OptionMenu").active());
    // Four rows need three presses: the first is the state before any press, and the last repeats
    // it to show that the round wraps from "both" to "th".
    struct Step {
        const char *language, *button, *new_game, *title, *back, *version;
    } steps[] = {
        {"th", "ไทย", "เริ่มเกมใหม่", "ตั้งค่า", "กลับ", "รุ่น "},
        {"en", "English", "New Game", "Options", "Back", "Version "},
        {"both", "ไทย · English", "เริ่มเกมใหม่ · New Game", "ตั้งค่า · Options", "กลับ · Back", "รุ่น · Version "},
        {"th", "ไทย", "เริ่มเกมใหม่", "ตั้งค่า", "กลับ", "รุ่น "},
    };
    bool first = true;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.language);
        if (!first) press("LanguageButton");
        first = false;
        EXPECT_EQ(shown(), s.language);
        EXPECT_EQ(text("LanguageButtonLabel"), s.button);
        EXPECT_EQ(text("NewGameLabel"), s.new_game);  // a world label, hidden behind the board
        EXPECT_EQ(text("OptionsTitle"), s.title);
        EXPECT_EQ(text("OptionsBackButtonLabel"), s.back);
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix and leaves the version number after it free.
        EXPECT_EQ(text("VersionText").rfind(s.version, 0), 0u) << text("VersionText");
        EXPECT_TRUE(named("OptionMenu").active()) << "the board stays open";
    }
    // The third press stores "th" explicitly, although the device's language would show the same.
    EXPECT_EQ(engine.settings().get("language"), "th");
    // The choice is the settings', never the saved game's.
    for (std::string_view key : game::kSavedKeys) EXPECT_NE(key, "language");
    EXPECT_FALSE(storage.lookup("language"));
}

TEST_F(LanguageTest, TheHubsButtonChangesTheHallWhereItStands) {
    engine.settings().set("language", "en");
    storage.set_text("Playernames", "Mira");
    ASSERT_TRUE(engine.load_scene_now("Hub"));
    frames(2);
    press("OptionsButton");
    EXPECT_EQ(text("HubTitleText"), "Command Hall");
    EXPECT_EQ(text("PlayerNameCaption"), "General");
    press("LanguageButton");
    EXPECT_EQ(engine.settings().get("language"), "both");
    EXPECT_EQ(text("HubTitleText"), "ศูนย์บัญชาการ · Command Hall");
    // Unlike the title, this caption shows Thai alone in "both", not the two languages joined.
    EXPECT_EQ(text("PlayerNameCaption"), "แม่ทัพ");
    EXPECT_EQ(text("BattleButtonLabel"), "ออกรบ · Battle");
    EXPECT_EQ(text("PlayerNameText"), "Mira") << "the name is the player's own";
    // A scene built afterwards is built in it.
    ASSERT_TRUE(engine.load_scene_now("Teamselected"));
    frames(1);
    EXPECT_EQ(text("ConfirmLabel"), "ยืนยัน · Confirm");
}

// The story's Thai is typed in every language; the line under it is English, except in Thai.
TEST_F(LanguageTest, TheStoryTypesItsThaiAndItsEnglishLineShowsOnlyOutsideThai) {
    for (const char* language : {"th", "en", "both"}) {
        SCOPED_TRACE(language);
        engine.settings().set("language", language);
        ASSERT_TRUE(engine.load_scene_now("Story"));
        // The story is typed out over time, so it needs many frames before there is text to check.
        frames(240);
        // These two bytes begin the UTF-8 form of Thai characters from U+0E00 to U+0E3F, so one
        // such letter is enough.
        EXPECT_NE(text("StoryText").find("\xE0\xB8"), std::string::npos) << text("StoryText");
        // Compares two truths: for "th" the line must be empty, for "en" and "both" it must not
        // be.
        EXPECT_EQ(text("StoryTextEnglish").empty(), std::string(language) == "th")
            << text("StoryTextEnglish");
    }
}

}  // namespace
