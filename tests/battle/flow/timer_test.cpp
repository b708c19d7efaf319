// Tests of the level timer: the label at chosen times (halves rounded to the even neighbour, 60
// seconds carried into the minutes), the warning in the last 20 seconds, and the loss at time-out.
#include "battle/flow/timer.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/flow/pause_menu.h"
#include "host/engine.h"

namespace {

using namespace host;
using game::PauseMenu;
using game::Timer;

// Builds a battle scene holding just what the timer touches: its label, the lose and warning
// objects, the pause menu, and a sound source on the timer's own object. Tests either advance
// frames with engine.step() or call the timer directly, then read the outcome through these
// pointers. They are null until SetUp has run and refer to the scene of its latest call.
struct TimerTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene* scene = nullptr;
    GameObject* holder = nullptr;
    Timer* timer = nullptr;
    GameObject* lose = nullptr;
    GameObject* emergency = nullptr;
    Text* label = nullptr;
    PauseMenu* menu = nullptr;

    void SetUp() override {
        // The engine outlives each scene it holds, and a time-out leaves its scale at 0, so a
        // repeated SetUp has to start time again.
        engine.set_time_scale(1);
        scene = &engine.replace_scene("Battle");
        GameObject& text = scene->create("TimerLabel");
        text.add<Widget>();
        label = &text.add<Text>();
        lose = &scene->create("Lose");
        lose->set_active(false);
        emergency = &scene->create("Emergency");
        emergency->set_active(false);
        menu = &scene->create("PauseButton").add<PauseMenu>();
        holder = &scene->create("Timer");
        holder->add<SoundSource>();
        timer = &holder->add<Timer>();
        timer->timer = text;
        timer->Lose = *lose;
        timer->Emergency = *emergency;
        timer->EmergencySound = SoundClip{"alarm"};
    }
    const SoundSource& sound() const { return *holder->get<SoundSource>(); }
};

struct Row {
    float seconds_left;
    const char* label;
    bool warning_left_shown;
    bool time_out;
};

TEST_F(TimerTest, LabelWarningAndTimeOutFollowTheTable) {
    // Neighbouring rows straddle the limits. 20.6 rounds to 21 and shows no warning, while 20.5
    // goes to the even 20 and does. 0.6 rounds to 1 and still warns, while 0.5 goes to 0, which
    // loses the battle and hides the warning. 59.5 rounds to 60 and must read as one minute, not
    // as 60 seconds.
    const Row rows[] = {
        {180.0f, "03   00", false, false}, {179.6f, "03   00", false, false},
        {179.4f, "02   59", false, false}, {65.2f, "01   05", false, false},
        {59.5f, "01   00", false, false},  {30.0f, "00   30", false, false},
        {20.6f, "00   21", false, false},  {20.5f, "00   20", true, false},
        {0.6f, "00   01", true, false},    {0.5f, "00   00", false, true},
        {-1.2f, "00   -01", false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.seconds_left);
        // The framework has already called SetUp once; calling it again gives every row a fresh
        // scene, so the stop, the panels and the play count of one row cannot leak into the next.
        SetUp();
        engine.step();  // activate, then call directly with the row's time
        timer->UpdateLevelTimer(r.seconds_left);
        EXPECT_EQ(label->text, r.label);
        EXPECT_EQ(emergency->active_self(), r.warning_left_shown);
        EXPECT_EQ(lose->active_self(), r.time_out);
        EXPECT_EQ(engine.time_scale(), r.time_out ? 0.0f : 1.0f);
        EXPECT_EQ(menu->GameIsPause, r.time_out);
        if (r.time_out) {
            EXPECT_EQ(timer->MaxTime, 0.0f);
        }
        // The condition groups as (warning or time-out) ? 1 : 0. The step above runs with the full
        // time left and plays nothing, so a single play comes from the direct call.
        EXPECT_EQ(sound().plays, r.warning_left_shown || r.time_out ? 1 : 0);
    }
}

TEST_F(TimerTest, AThreeMinuteBattleWarnsAtTwentyAndAHalfAndIsLostAtHalfASecond) {
    engine.step();
    EXPECT_EQ(label->text, "03   00");
    float warned_at = -1, lost_at = -1;
    int sounds_during_warning = 0;
    // The limit of 181 seconds lies past the expected loss at 179.5, so a timer that fails to run
    // out ends the loop with lost_at still -1 and fails the checks below instead of hanging.
    for (int i = 0; i < 60 * 181 && lost_at < 0; ++i) {
        const int before = sound().plays;
        engine.step();
        // The test for a negative value keeps the first frame of the warning; later frames would
        // overwrite it with smaller times.
        if (warned_at < 0 && emergency->active_self()) warned_at = timer->MaxTime;
        if (emergency->active_self()) sounds_during_warning += sound().plays - before;
        if (engine.time_scale() == 0) lost_at = static_cast<float>(engine.clock().game_time);
    }
    EXPECT_NEAR(warned_at, 20.5f, 1.0f / 60);
    EXPECT_LE(warned_at, 20.5f);
    EXPECT_NEAR(lost_at, 179.5f, 1.0f / 60);
    // The warning lasts from 20.5 down to 0.5 seconds, about 1200 frames at 60 a second; the bound
    // of 1140 leaves one second of slack.
    EXPECT_GT(sounds_during_warning, 60 * 19) << "the warning sound starts anew every frame";
    EXPECT_TRUE(lose->active_self());
    EXPECT_FALSE(emergency->active_self());
    EXPECT_FALSE(sound().playing);
    EXPECT_TRUE(menu->GameIsPause);

    // Frozen afterwards: every frame repeats the time-out and shows both numbers as 00.
    for (int i = 0; i < 30; ++i) engine.step();
    EXPECT_EQ(label->text, "00   00");
    EXPECT_EQ(timer->MaxTime, 0.0f);
    EXPECT_FALSE(emergency->active_self());
    EXPECT_EQ(engine.time_scale(), 0.0f);
}

TEST_F(TimerTest, APauseLeavesTheTimeLeftAsItWas) {
    engine.step();
    // Set after the first step, when the label already reads 03   00, so 00   30 can appear only
    // if the timer still refreshes it at time scale 0.
    timer->MaxTime = 30.0f;
    engine.set_time_scale(0);
    for (int i = 0; i < 600; ++i) engine.step();
    EXPECT_EQ(timer->MaxTime, 30.0f);
    EXPECT_EQ(label->text, "00   30") << "the label is refreshed during the pause";
    engine.set_time_scale(1);
    engine.step();
    EXPECT_NEAR(timer->MaxTime, 30.0f - 1.0f / 60, 1e-4);
}

TEST_F(TimerTest, TimeOutWithoutThePauseButtonStillStopsTheGame) {
    scene->find("PauseButton")->set_active(false);
    engine.step();
    // Already below the half second at which the battle is lost, so the very next frame is the
    // time-out.
    timer->MaxTime = 0.2f;
    engine.step();
    EXPECT_TRUE(lose->active_self());
    EXPECT_EQ(engine.time_scale(), 0.0f);
    EXPECT_FALSE(menu->GameIsPause);
    EXPECT_EQ(engine.log().warnings().size(), 1u) << "the missing pause menu is reported";
}

// After the time-out every frame stops the game again; leaving the lost battle, whose button runs
// before the timer's step in the same frame, must still reach the next scene running.
TEST_F(TimerTest, LeavingATimedOutBattleDoesNotCarryTheStopAlong) {
    // An empty destination, so that giving up has a scene to arrive in.
    engine.add_scene(5, "Loading", [](Scene&) {});
    menu->PauseMenuUI = scene->create("PausePanel");
    engine.step();
    timer->MaxTime = 0.2f;
    engine.step();
    ASSERT_EQ(engine.time_scale(), 0.0f);
    engine.step();
    EXPECT_EQ(engine.time_scale(), 0.0f) << "the stop holds while the battle stands lost";
    GameObject& leave = scene->create("LeaveButton");
    leave.add<Widget>();
    leave.add<Button>().bind(*scene->find("PauseButton"), "PauseMenu.GiveUp");
    // The press is only queued here; the next step handles it, in a frame where the lost timer
    // would also stop the game again.
    engine.queue_press(leave);
    engine.step();
    EXPECT_EQ(engine.scene().name(), "Loading");
    EXPECT_EQ(engine.time_scale(), 1.0f);
}

}  // namespace
