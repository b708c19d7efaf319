// The typed panels as a player meets them, in the real scenes: the battle's opening dialogue and the
// opening story. The continue button shows only once the sentence on screen is complete, so a
// player who presses it the moment it shows reads every sentence whole, and pressing on through a
// sentence still typing cannot mix two sentences in one label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/widgets.h"
#include "story/dialogue.h"
#include "story/story_manager.h"

namespace {

struct TypedPanels : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    void SetUp() override { content::register_scenes(engine); }
    void TearDown() override { engine.set_time_scale(1); }

    host::GameObject& named(const std::string& name) {
        host::GameObject* o = engine.scene().find_any(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    // Steps until the continue button shows (at most `limit` frames); false if it never does.
    bool until_continue_shows(int limit = 60 * 20) {
        host::GameObject& next = named("ContinueButton");
        for (int i = 0; i < limit && !next.active(); ++i) engine.step();
        return next.active();
    }
};

TEST_F(TypedPanels, TheBattleDialoguesContinueButtonIsHiddenInTheFirstFrame) {
    for (int32_t stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE(stage);
        storage.set_int("NumberOfStage", stage);
        ASSERT_TRUE(engine.load_scene_now(3));
        engine.step();
        EXPECT_FALSE(named("ContinueButton").active());
        EXPECT_TRUE(named("DialoguePanel").active());
    }
}

// Stage 2's dialogue (18 sentences, the caption among them), pressed on the moment the button
// shows: at each press the label holds exactly its sentence, and after the last the battle runs.
TEST_F(TypedPanels, PressingNextAsSoonAsItShowsReadsEveryDialogueSentenceWhole) {
    storage.set_int("NumberOfStage", 2);
    storage.set_text("Playernames", "Arun");
    ASSERT_TRUE(engine.load_scene_now(3));
    engine.step();
    auto& dialogue = named("Dialogue").require<game::Dialogue>();
    host::Text& label = named("DialogueText").require<host::Text>();
    ASSERT_EQ(dialogue.sentences.size(), 18u);
    for (size_t k = 0; k < dialogue.sentences.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(until_continue_shows());
        EXPECT_EQ(static_cast<size_t>(dialogue.index), k);
        EXPECT_EQ(label.text, dialogue.sentences[k]);
        engine.press_now(named("ContinueButton"));
        engine.step();
    }
    EXPECT_FALSE(named("DialoguePanel").active());
    EXPECT_FLOAT_EQ(engine.time_scale(), 1.0f);
    // The battle runs: the level timer counts down.
    host::GameObject& timer = named("TimerLabel");
    const std::string before = timer.require<host::Text>().text;
    for (int i = 0; i < 61; ++i) engine.step();
    EXPECT_NE(timer.require<host::Text>().text, before);
}

// A continue pressed while a sentence is still typing (the harness can press it, and so could a
// button laid out by another set-up): the newer sentence alone is typed from then on.
TEST_F(TypedPanels, NextDuringTypingLeavesOnlyTheNextSentenceInTheLabel) {
    storage.set_int("NumberOfStage", 1);
    ASSERT_TRUE(engine.load_scene_now(3));
    engine.step();
    engine.step();
    auto& dialogue = named("Dialogue").require<game::Dialogue>();
    ASSERT_TRUE(engine.call_operation(named("Dialogue"), "Dialogue.NextSentences"));
    ASSERT_TRUE(until_continue_shows());
    EXPECT_EQ(dialogue.index, 1);
    EXPECT_EQ(named("DialogueText").require<host::Text>().text, dialogue.sentences[1]);
}

// The opening story behaves the same: the first sentence whole before the button shows, and each
// press at once on show reads the next whole, through a part change.
TEST_F(TypedPanels, TheStoryShowsContinueOnlyOnceEachSentenceIsComplete) {
    ASSERT_TRUE(engine.load_scene_now(9));
    engine.step();
    EXPECT_FALSE(named("ContinueButton").active());
    auto& story = named("StoryManager").require<game::StoryManager>();
    host::Text& label = named("StoryText").require<host::Text>();
    for (size_t k = 0; k < story.sentences.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(until_continue_shows());
        EXPECT_EQ(label.text, story.sentences[k]);
        engine.press_now(named("ContinueButton"));
        engine.step();
    }
    // The part change: the button shows at once over the empty panel; a press types part 2's
    // first real sentence, whole before the button shows again.
    EXPECT_EQ(story.StoryNumber, 2);
    ASSERT_TRUE(until_continue_shows());
    engine.press_now(named("ContinueButton"));
    engine.step();
    EXPECT_FALSE(named("ContinueButton").active());
    ASSERT_TRUE(until_continue_shows(60 * 30));
    EXPECT_EQ(story.index, 1);
    EXPECT_EQ(label.text, story.sentences[1]);
}

}  // namespace

// On every screen shape the battle dialogue's box covers the card bar from the mana bar to the
// gifts, and its buttons lie over the box: never beside it, over the gifts' caption and slots.
TEST_F(TypedPanels, TheDialogueBoxCoversTheCardBarAndHoldsItsButtonsOnEveryScreenShape) {
    storage.set_int("NumberOfStage", 1);
    for (const host::Vec2 view : {host::Vec2{1920, 1080}, host::Vec2{2400, 1080}, host::Vec2{2520, 1080},
                                  host::Vec2{2076, 1080}, host::Vec2{1920, 1440}}) {
        SCOPED_TRACE(testing::Message() << view.x << "x" << view.y);
        engine.set_canvas_size({view.x, 1080});
        engine.set_view_size(view);
        ASSERT_TRUE(engine.load_scene_now(3));
        engine.step();
        ASSERT_TRUE(until_continue_shows());
        using Rect = host::Engine::Rect;
        const Rect box = engine.widget_rect(named("DialogueBox"));
        for (const char* name : {"ManaGroup", "ManaCaption", "GiftCaption", "GiftSlot1", "GiftSlot2"}) {
            const Rect r = engine.widget_rect(named(name));
            EXPECT_LE(box.x, r.x) << name;
            EXPECT_GE(box.x + box.w, r.x + r.w) << name;
        }
        for (const char* name : {"ContinueButton", "SkipButton"}) {
            const Rect r = engine.widget_rect(named(name));
            EXPECT_GE(r.x, box.x) << name;
            EXPECT_LE(r.x + r.w, box.x + box.w) << name;
        }
        const Rect next = engine.widget_rect(named("ContinueButton"));
        EXPECT_GE(next.y, box.y);
        EXPECT_LE(next.y + next.h, box.y + box.h);
    }
}
