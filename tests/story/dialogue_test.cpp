// Tests of the battle dialogue: it stops the battle while it types on real time, builds the
// player's lines from the saved name, ends by continue or skip with the time scale back at 1, and
// on stage 6 switches from the opening sound to the boss fight sound.
#include "story/dialogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/sound.h"
#include "state/scene_ids.h"
#include "story/text_files.h"
#include "story/typewriter.h"

namespace {

// Records what the sources ask of the audio device, in order.
class RecordingAudio final : public host::AudioBackend {
public:
    std::vector<std::string> calls;
    void play(host::ObjectId, const std::string& clip, float, bool) override {
        calls.push_back("play " + clip);
    }
    void stop(host::ObjectId) override { calls.push_back("stop"); }
    // Volume changes leave no entry, so the expected lists below hold only plays and stops.
    void set_volume(host::ObjectId, float) override {}
    void set_master_volume(float) override {}
};

// Fixture for the battle dialogue. A test calls build(), may still change the component's fields,
// and then steps the engine, which starts the dialogue. From there it acts through the two buttons
// and reads the label, the panel, the time scale and the recorded audio calls.
struct DialogueTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    RecordingAudio audio;
    game::Dialogue* dialogue = nullptr;
    host::Text* label = nullptr;
    host::GameObject* panel = nullptr;
    host::GameObject* continue_button = nullptr;
    host::GameObject* skip_button = nullptr;
    host::SoundSource* source = nullptr;

    void SetUp() override { engine.set_audio(&audio); }
    // `audio` is declared after `engine` and so is destroyed first. Detaching it here keeps the
    // engine from holding a pointer to a dead recorder.
    void TearDown() override {
        engine.set_time_scale(1);
        engine.set_audio(nullptr);
    }

    // Stage 0 writes no stage number, which leaves the storage as it was. The default speed types
    // one unit a frame, to keep the runs short.
    void build(int stage, float speed = 1.0f / 60) {
        if (stage) storage.set_int("NumberOfStage", stage);
        host::Scene& s = engine.replace_scene("Battle", game::scenes::kBattle);
        host::GameObject& manager = s.create("Dialogue");
        dialogue = &manager.add<game::Dialogue>();
        panel = &s.create("DialoguePanel");
        // The panel starts hidden, so a test that finds it active knows that the dialogue showed
        // it.
        panel->set_active(false);
        host::GameObject& text = s.create("DialogueText", panel);
        label = &text.add<host::Text>();
        continue_button = &s.create("ContinueButton", panel);
        // Buttons reach the dialogue by operation name, so a queued press tests the binding as
        // well as the method.
        continue_button->add<host::Button>().bind(manager, "Dialogue.NextSentences");
        continue_button->set_active(false);
        skip_button = &s.create("SkipButton", panel);
        skip_button->add<host::Button>().bind(manager, "Dialogue.SkipStory");
        host::GameObject& sound = s.create("SoundManager");
        source = &sound.add<host::SoundSource>();
        dialogue->textDisplay = &text;
        dialogue->typingSpeed = speed;
        dialogue->continueButton = continue_button;
        dialogue->Story = panel;
        dialogue->SoundManager = &sound;
        dialogue->SoundNormally = {"bgm_battle"};
        dialogue->SoundBossfightStory = {"boss_intro"};
        dialogue->SoundBossfight = {"bgm_boss"};
    }
    void press(host::GameObject& button) {
        engine.queue_press(button);
        engine.step();
    }
    // Returns the number of frames it took. On reaching the limit it records a failure and returns
    // -1, and the calling test goes on.
    int until_continue(int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.step();
            if (continue_button->active()) return frame;
        }
        ADD_FAILURE() << "the continue button never showed";
        return -1;
    }
    // Reads the stage's lines as they stand in the file, without the player's name. The local log
    // keeps its messages out of the engine's log.
    std::vector<std::string> file(int stage) {
        host::Log log;
        return game::load_sentences(engine.assets(), game::dialogue_file(stage), log);
    }
};

TEST_F(DialogueTest, StopsTheBattleAndTypesOnRealTime) {
    storage.set_text("Playernames", "อรุณ");
    // 0.05 s is three frames for each typed unit.
    build(1, 0.05f);
    engine.step();
    EXPECT_EQ(engine.time_scale(), 0.0f);
    EXPECT_EQ(dialogue->Number, 1);
    ASSERT_EQ(dialogue->sentences.size(), 10u);
    EXPECT_EQ(dialogue->sentences[0], "อรุณ : เจ้าพวกวอยด์! มันฝ่าฐานที่มันแห่งที่ 11 มาได้แล้วงั้นรึ!");
    EXPECT_EQ(dialogue->sentences[1], "ทหาร : ท่านแม่ทัพ! พวกเราจะทำอย่างไรดีขอรับ!");
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"play bgm_battle"}));
    EXPECT_EQ(label->text, "อ");
    // Game time stands still while the sentence types on real time.
    const double game_time = engine.clock().game_time;
    // The typewriter counts UTF-16 units, not bytes. A Thai character is one unit but three bytes
    // in UTF-8, so the string's own size would give far too many frames.
    const size_t n = game::utf8_to_utf16(dialogue->sentences[0]).size();
    // The first unit shows in frame 1 and one more every three frames, so n units are complete in
    // frame 1 + 3 * (n - 1); three units would need frame 7. The button is checked before each
    // step and appears only one frame after the full text.
    for (size_t frame = 2; frame <= 1 + 3 * (n - 1); ++frame) {
        EXPECT_FALSE(continue_button->active_self());
        engine.step();
    }
    EXPECT_EQ(label->text, dialogue->sentences[0]);
    EXPECT_EQ(engine.clock().game_time, game_time);
    engine.step();
    EXPECT_TRUE(continue_button->active_self());
}

TEST_F(DialogueTest, WithNoSavedNameThePlayersLinesBeginWithTheBareSeparator) {
    // The number of player lines in stages 1 to 6; stage 4 has none.
    const int player_lines[] = {8, 4, 6, 0, 7, 2};
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        build(stage);
        engine.step();
        // An empty name adds nothing, so the list must equal the file line for line.
        ASSERT_EQ(dialogue->sentences, file(stage));
        int bare = 0;
        for (const std::string& s : dialogue->sentences) bare += s.starts_with(" : ");
        EXPECT_EQ(bare, player_lines[stage - 1]);
    }
}

TEST_F(DialogueTest, OnlyThePlayersLinesCarryTheName) {
    // The name contains the separator itself, which must neither be split nor make other lines
    // count as the player's.
    storage.set_text("Playernames", "A : B");
    build(2);
    engine.step();
    const auto lines = file(2);
    ASSERT_EQ(dialogue->sentences.size(), 18u);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Index 9 is odd too, but it holds the caption, hence the lower bound of 11.
        const bool player = i >= 11 && i % 2 == 1;  // indices 11, 13, 15, 17
        EXPECT_EQ(dialogue->sentences[i], player ? "A : B" + lines[i] : lines[i]) << i;
    }
}

TEST_F(DialogueTest, TheLastContinueEndsTheDialogueAndTheBattleBegins) {
    build(2);
    until_continue();
    // Seventeen presses lead from index 0 to 17, the last of the 18 sentences. The press after the
    // loop is the one that ends the dialogue.
    for (int i = 1; i < 18; ++i) {
        press(*continue_button);
        ASSERT_EQ(dialogue->index, i);
        until_continue();
        if (i == 9) {
            EXPECT_EQ(label->text, "<ทางฝั่งมนุษย์>");  // the caption waits for continue too
        }
        EXPECT_EQ(engine.time_scale(), 0.0f);
    }
    press(*continue_button);
    EXPECT_EQ(engine.time_scale(), 1.0f);
    EXPECT_FALSE(panel->active_self());
    // The stage 1 to 5 sound goes on playing.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"play bgm_battle"}));
    EXPECT_EQ(source->plays, 1);
}

TEST_F(DialogueTest, SkippingStageSixSwitchesToTheBossSoundOnce) {
    storage.set_text("Playernames", "อรุณ");
    build(6, 0.05f);
    engine.step();
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"play boss_intro"}));
    ASSERT_EQ(dialogue->sentences.size(), 14u);
    EXPECT_EQ(dialogue->sentences[13], "1 ใน 6 แม่ทัพวอยด์ โอริมม์ : แด่เทพมรณาผู้ยิ่งใหญ่!!!");
    // The first sentence is still being typed here, so the index stays at 0 while the dialogue
    // ends.
    press(*skip_button);
    EXPECT_EQ(dialogue->index, 0);
    EXPECT_EQ(engine.time_scale(), 1.0f);
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"play boss_intro", "stop", "play bgm_boss"}));
    // Two more seconds of frames would bring out a second switch of the sound.
    for (int frame = 0; frame < 120; ++frame) engine.step();
    EXPECT_EQ(audio.calls.size(), 3u);
    EXPECT_EQ(source->last_clip.name, "bgm_boss");
    // The battle clock runs again.
    const double before = engine.clock().game_time;
    engine.step();
    EXPECT_GT(engine.clock().game_time, before);
}

TEST_F(DialogueTest, AStageOutsideOneToSixKeepsTheSetUpListAndPlaysNothing) {
    // With no stage number stored, Number reads as 0 and no stage file replaces the list. The list
    // must be set before the first step, since that is when the dialogue begins to type.
    build(0);
    dialogue->sentences = {"ทดสอบ"};
    engine.step();
    EXPECT_EQ(dialogue->Number, 0);
    EXPECT_EQ(dialogue->sentences, (std::vector<std::string>{"ทดสอบ"}));
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(engine.time_scale(), 0.0f);
    until_continue();
    // The list has one sentence, so the first press is already the last.
    press(*continue_button);
    EXPECT_EQ(engine.time_scale(), 1.0f);
    EXPECT_FALSE(panel->active_self());
}

TEST_F(DialogueTest, AMissingFileIsReportedAndSkipStillStartsTheBattle) {
    // The process id in the name keeps test runs at the same time from sharing a folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("riftline-dialogue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "text");
    // The text folder is empty, so the stage file cannot be found. It is set before build() so
    // that the dialogue meets it however early it loads its text.
    engine.set_assets(host::Assets(dir.string(), ""));
    build(3);
    engine.step();
    // Removed before the checks, because a failed ASSERT returns from the test at once.
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(dialogue->sentences.empty());
    ASSERT_FALSE(engine.log().warnings().empty());
    EXPECT_NE(engine.log().warnings().back().find("dialogue_stage3.txt"), std::string::npos);
    // With no sentence to finish, the continue button never appears and the battle stays stopped
    // until skip is pressed.
    for (int frame = 0; frame < 10; ++frame) engine.step();
    EXPECT_FALSE(continue_button->active_self());
    EXPECT_EQ(engine.time_scale(), 0.0f);
    press(*skip_button);
    EXPECT_EQ(engine.time_scale(), 1.0f);
}

}  // namespace
