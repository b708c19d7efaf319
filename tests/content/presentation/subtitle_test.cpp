// The English under the typed Thai: how much of it shows as the Thai is typed, and the subtitle
// following the opening story sentence by sentence.
#include "content/presentation/subtitle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "story/story_manager.h"

namespace {

TEST(SubtitleFor, ShowsTheEnglishAsFarAsTheThaiIsTyped) {
    const std::string thai = "กขคง";  // four characters of three bytes
    struct Case {
        std::string typed, english, shown;
    };
    const Case cases[] = {
        {"", "abcdefgh", ""},                        // nothing typed yet
        {"ก", "abcdefgh", "ab"},                     // a quarter
        {"กข", "abcdefgh", "abcd"},                  // half
        {"กขคง", "abcdefgh", "abcdefgh"},            // whole
        {"คง", "abcdefgh", ""},                      // not this sentence's text
        {"กข", "ééé", "é"},                          // cut on a whole character, never inside one
        {"กขคง", " : Stay calm!", " : Stay calm!"},  // a player's line without a name in the Thai
    };
    for (const Case& c : cases)
        EXPECT_EQ(content::subtitle_for(thai, c.typed, c.english), c.shown) << c.typed;
    // A player's line takes the name the Thai carries.
    EXPECT_EQ(content::subtitle_for("สมชาย : ใจเย็น", "สมชาย : ใจเย็น", " : Stay calm!"), "สมชาย : Stay calm!");
}

TEST(TranslationFile, StandsBesideTheThaiFile) {
    EXPECT_EQ(content::translation_file("story_1.txt", "en"), "story_1.en.txt");
    EXPECT_EQ(content::translation_file("ending", "en"), "ending.en");
}

TEST(SubtitleLanguage, IsNoneForThaiAndEnglishForBoth) {
    EXPECT_EQ(content::subtitle_language("th"), "");
    EXPECT_EQ(content::subtitle_language("en"), "en");
    EXPECT_EQ(content::subtitle_language("both"), "en");
}

struct StorySubtitle : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    void SetUp() override {
        content::register_scenes(engine);
        ASSERT_TRUE(engine.load_scene_now("Story"));
        engine.step();
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) engine.step();
    }
    host::GameObject& named(const std::string& name) { return *engine.scene().find_any(name); }
    const std::string& english() { return named("StoryTextEnglish").require<host::Text>().text; }
};

TEST_F(StorySubtitle, FollowsTheTypedSentenceAndTheNextOne) {
    run(0.5);  // part of the first sentence
    const std::string& partial = english();
    EXPECT_FALSE(partial.empty());
    EXPECT_TRUE(
        std::string("All things are born and all things pass away").starts_with(partial.substr(0, 20)))
        << partial;
    run(4);  // typed whole
    EXPECT_EQ(
        english(),
        "All things are born and all things pass away... this is the law that has ruled the world since "
        "the beginning of time.");
    ASSERT_TRUE(engine.call_operation(named("StoryManager"), "StoryManager.NextSentences"));
    run(4);
    EXPECT_EQ(english(), "Humans, beasts, even the stars in the sky... nothing can escape this law.");
}

TEST_F(StorySubtitle, AMissingEnglishFileIsReportedAndLeavesTheSubtitleEmpty) {
    auto& subtitle = named("StoryManagerSubtitle").require<content::Subtitle>();
    subtitle.files = {"no_such_story.txt"};
    subtitle.activate();
    run(4);
    EXPECT_TRUE(english().empty());
    bool reported = false;
    for (const std::string& w : engine.log().warnings())
        reported |= w.find("no_such_story.en.txt") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
