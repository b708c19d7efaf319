// Tests of the opening story: typing on real time, the continue button, the part changes with
// their animation signals and 2-second panel pause, the end in the name entry scene, and skip.
#include "story/story_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "host/animator.h"
#include "host/engine.h"
#include "state/scene_ids.h"
#include "story/typewriter.h"

namespace {

constexpr float kSpeed = 1.0f / 60;  // one unit a frame keeps the runs short

// Fixture for the opening story. A test calls build(), steps the engine to type, presses the
// buttons and follows the label, the panel, the part number and the animator signals. The pointers
// lead into the story scene and must not be used once the name entry scene has replaced it;
// `name_entry_builds` belongs to the fixture and stays readable.
struct StoryTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    int name_entry_builds = 0;
    game::StoryManager* story = nullptr;
    host::Text* label = nullptr;
    host::GameObject* panel = nullptr;
    host::GameObject* continue_button = nullptr;
    host::GameObject* skip_button = nullptr;
    host::Animator* change = nullptr;
    host::Animator* fade = nullptr;

    void SetUp() override {
        // The story ends by loading this scene, so it must be registered before a test reaches the
        // end or skips.
        engine.add_scene(game::scenes::kNameEntry, "NameEntry",
                         [this](host::Scene&) { ++name_entry_builds; });
    }
    void TearDown() override { engine.set_time_scale(1); }

    void build(float speed = kSpeed) {
        host::Scene& s = engine.replace_scene("Story", game::scenes::kStory);
        host::GameObject& manager = s.create("StoryManager");
        story = &manager.add<game::StoryManager>();
        panel = &s.create("Story");
        host::GameObject& text = s.create("StoryText", panel);
        label = &text.add<host::Text>();
        continue_button = &s.create("ContinueButton", panel);
        continue_button->add<host::Button>().bind(manager, "StoryManager.NextSentences");
        // Unlike the continue button, this one is not a child of the panel, so hiding the panel
        // leaves it alone.
        skip_button = &s.create("SkipButton");
        skip_button->add<host::Button>().bind(manager, "StoryManager.SkipStory");
        host::GameObject& pictures = s.create("StoryPictures");
        change = &pictures.add<host::Animator>();
        host::GameObject& fader = s.create("Fade");
        fade = &fader.add<host::Animator>();
        story->textDisplay = &text;
        story->typingSpeed = speed;
        story->continueButton = continue_button;
        story->Story = panel;
        story->ChangeStoryAnimation = &pictures;
        story->FadeAnimation = &fader;
    }
    size_t units() const { return game::utf8_to_utf16(label->text).size(); }
    // Steps until the continue button shows; fails after `limit` frames.
    int until_continue(int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.step();
            // Reads the button's own state, which can be true while its panel is hidden, as
            // happens after a part change.
            if (continue_button->active_self()) return frame;
        }
        ADD_FAILURE() << "the continue button never showed";
        return -1;
    }
    void press(host::GameObject& button) {
        engine.queue_press(button);
        engine.step();
    }
    bool in_story() { return engine.scene().index() == game::scenes::kStory; }
};

TEST_F(StoryTest, TypesTheFirstSentenceOnRealTimeThenShowsContinue) {
    engine.set_time_scale(0);  // the story runs whatever the time scale
    build(0.05f);
    engine.step();
    EXPECT_EQ(story->StoryNumber, 1);
    ASSERT_EQ(story->sentences.size(), 9u);
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(units(), 1u);  // the first unit shows in the step that begins the typewriter
    // Counted in UTF-16 units, as the typewriter shows them; in UTF-8 bytes the Thai text would be
    // about three times as long.
    const size_t n = game::utf8_to_utf16(story->sentences[0]).size();
    // Fully shown (n - 1) * 0.05 s later: three frames per unit.
    for (size_t frame = 2; frame <= 3 * (n - 1); ++frame) {
        engine.step();
        EXPECT_FALSE(continue_button->active_self()) << "frame " << frame;
        // Integer division gives one more unit every three frames: frames 2 and 3 still show 1,
        // frame 4 shows 2. The loop stops at n - 1 units, one frame before the sentence is
        // complete.
        EXPECT_EQ(units(), 1 + (frame - 1) / 3) << "frame " << frame;
    }
    engine.step();
    EXPECT_EQ(label->text, story->sentences[0]);
    engine.step();  // the per-frame check of the next frame shows the button
    EXPECT_TRUE(continue_button->active_self());
}

TEST_F(StoryTest, ContinueTypesTheNextSentenceFromAnEmptyLabel) {
    build();
    until_continue();
    press(*continue_button);
    EXPECT_EQ(story->index, 1);
    EXPECT_FALSE(continue_button->active_self());
    EXPECT_EQ(units(), 1u);
    // The expected text is cut in UTF-16 and converted back, because cutting the UTF-8 string
    // after one byte would split a Thai character.
    EXPECT_EQ(label->text, game::utf16_to_utf8(game::utf8_to_utf16(story->sentences[1]).substr(0, 1)));
}

TEST_F(StoryTest, TheNinthPressChangesThePartWithThePanelHiddenForTwoSeconds) {
    build();
    until_continue();
    // Eight presses lead from index 0 to 8, the last of part 1's nine sentences, so the next press
    // is the one that changes the part.
    for (int press_count = 1; press_count <= 8; ++press_count) {
        press(*continue_button);
        until_continue();
    }
    ASSERT_EQ(story->index, 8);
    EXPECT_FALSE(change->get_bool("IsChangeStory1"));
    press(*continue_button);
    EXPECT_TRUE(change->get_bool("IsChangeStory1"));
    EXPECT_FALSE(change->get_bool("IsChangeStory2"));
    EXPECT_EQ(story->StoryNumber, 2);
    EXPECT_EQ(story->index, 0);
    EXPECT_EQ(label->text, "");
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(continue_button->active_self());  // shown while the panel is hidden
    ASSERT_EQ(story->sentences.size(), 6u);       // part 2 took over in this frame's step
    EXPECT_EQ(story->sentences[0], "");
    // Back after 2 s of real time, even with the battle clock stopped.
    engine.set_time_scale(0);
    // 119 frames leave the panel hidden; the 120th completes the two seconds and brings it back.
    for (int frame = 1; frame < 120; ++frame) engine.step();
    EXPECT_FALSE(panel->active_self());
    engine.step();
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(label->text, "");
    // One press then types index 1 of the new part.
    press(*continue_button);
    // Index 0 of the new part is an empty placeholder that is never typed, so the first press goes
    // straight to index 1.
    EXPECT_EQ(story->index, 1);
    EXPECT_EQ(units(), 1u);
    EXPECT_TRUE(in_story());
}

TEST_F(StoryTest, ThePartsRunToTheNameEntryScene) {
    build();
    const size_t counts[] = {9, 6, 9, 9};
    const char* signals[] = {"IsChangeStory1", "IsChangeStory2", "IsChangeStory3"};
    until_continue();
    for (int part = 1; part <= 4; ++part) {
        SCOPED_TRACE(testing::Message() << "part " << part);
        ASSERT_EQ(story->StoryNumber, part);
        // Starts at 1 because index 0 needs no press: in part 1 it was typed before the loop, and
        // in the later parts it is the placeholder.
        for (size_t i = 1; i < counts[part - 1]; ++i) {
            press(*continue_button);
            ASSERT_EQ(story->sentences.size(), counts[part - 1]);
            until_continue();
            EXPECT_EQ(label->text, story->sentences[i]);
        }
        // Part 4 has no change after it. Its last sentence is left on screen for the final press
        // below the loop.
        if (part < 4) {
            press(*continue_button);
            EXPECT_TRUE(change->get_bool(signals[part - 1]));
            // Waits out the two-second pause, so the next part begins with the panel back in view.
            for (int frame = 0; frame < 120; ++frame) engine.step();
            EXPECT_TRUE(panel->active_self());
        }
    }
    EXPECT_FALSE(fade->get_bool("Isendstory"));
    // The final operation is called directly rather than through press(). That helper also steps
    // the engine, which would replace the story scene before its signal and panel could be read.
    game::StoryManager& manager = *story;
    host::Animator& fader = *fade;
    // The last press signals the fade and loads the name entry scene at the end of its frame.
    engine.call_operation(manager.object(), "StoryManager.NextSentences");
    EXPECT_TRUE(fader.get_bool("Isendstory"));
    EXPECT_FALSE(panel->active_self());
    engine.step();
    EXPECT_EQ(engine.scene().index(), game::scenes::kNameEntry);
    EXPECT_EQ(name_entry_builds, 1);
}

TEST_F(StoryTest, SkipDuringTheFirstSentenceLeavesAtOnce) {
    build(0.05f);
    engine.step();
    engine.step();
    // Makes sure that the skip falls in the middle of typing: after two frames at three frames a
    // unit, only the first unit is out.
    ASSERT_LT(units(), game::utf8_to_utf16(story->sentences[0]).size());
    host::Animator& fader = *fade;
    engine.call_operation(story->object(), "StoryManager.SkipStory");
    EXPECT_TRUE(fader.get_bool("Isendstory"));
    EXPECT_FALSE(panel->active_self());
    // Skipping must not raise the signal of a part change.
    EXPECT_FALSE(change->get_bool("IsChangeStory1"));
    engine.step();
    EXPECT_EQ(engine.scene().index(), game::scenes::kNameEntry);
    EXPECT_EQ(name_entry_builds, 1);
}

TEST_F(StoryTest, PressingContinuePastTheEndOnlyHidesTheButton) {
    build();
    until_continue();
    // Part 1 ends at index 8. Setting 12 by hand brings NextSentences to a state that presses
    // alone do not reach, where only the button may change.
    story->index = 12;  // beyond part 1's last index
    story->NextSentences();
    EXPECT_FALSE(continue_button->active_self());
    EXPECT_EQ(story->index, 12);
    EXPECT_EQ(story->StoryNumber, 1);
    EXPECT_TRUE(panel->active_self());
}

TEST_F(StoryTest, MissingTextFilesAreReportedAndSkipStillLeaves) {
    // An empty text folder, named by process id so that parallel runs do not share it. It must be
    // in place before build().
    const auto dir =
        std::filesystem::temp_directory_path() / ("riftline-story-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "text");
    engine.set_assets(host::Assets(dir.string(), ""));
    build();
    engine.step();
    engine.step();
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(story->sentences.empty());
    EXPECT_EQ(label->text, "");
    EXPECT_FALSE(continue_button->active_self());
    int reports = 0;
    // Each comparison adds 0 or 1, so this counts the warnings that name a story file: one for
    // each of the four parts.
    for (const std::string& w : engine.log().warnings()) reports += w.find("story_") != std::string::npos;
    EXPECT_EQ(reports, 4);
    press(*skip_button);
    // The press and the scene load both take effect within the single step that press() makes.
    EXPECT_EQ(engine.scene().index(), game::scenes::kNameEntry);
}

}  // namespace
