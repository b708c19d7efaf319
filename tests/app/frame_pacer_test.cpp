// Tests of the frame pacer: the wall-time account that keeps the window and the page on fixed
// 1/60 s frames (steps owed after a stall, the capped catch-up, the carried fraction, pauses).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/frame_pacer.h"
#include "host/behaviour.h"
#include "host/engine.h"
#include "host/storage.h"

namespace {

using app::FramePacer;
constexpr double kStep = host::Clock::kFixedStep;

// Shown frames at `hz` for `seconds`, starting at `start` on the caller's clock: the fixed frames
// each one ran.
std::vector<int> shown_frames(FramePacer& pacer, double start, double hz, double seconds) {
    std::vector<int> due;
    const int n = static_cast<int>(std::lround(seconds * hz));
    for (int i = 1; i <= n; ++i) due.push_back(pacer.advance(start + i / hz));
    return due;
}

int sum(const std::vector<int>& v) {
    int s = 0;
    for (int x : v) s += x;
    return s;
}

TEST(FramePacer, AStallIsCaughtUpOnlyAsFarAsTheCap) {
    // A laptop lid closed for ten seconds, a tab away for an hour: a quarter second's frames.
    for (double stall : {0.3, 10.0, 3600.0}) {
        FramePacer pacer;
        pacer.reset(100);
        EXPECT_EQ(pacer.advance(100 + stall), 15) << stall;
        EXPECT_LT(pacer.owed(), kStep) << stall;
        // The next shown frame is an ordinary one: no debt from the stall is left over.
        EXPECT_EQ(pacer.advance(100 + stall + 1.5 * kStep), 1) << stall;
    }
}

TEST(FramePacer, AShortStallIsCaughtUpInFull) {
    FramePacer pacer;
    pacer.reset(0);
    EXPECT_EQ(pacer.advance(0.2), 12);  // 200 ms: every frame it owes
    EXPECT_EQ(pacer.advance(0.2), 0);   // no time passed, nothing owed
}

TEST(FramePacer, TheFractionOfAFrameCarriesToTheNextShownFrame) {
    FramePacer pacer;
    pacer.reset(0);
    EXPECT_EQ(pacer.advance(0.025), 1);  // a frame and a half of a frame
    // 10 ms pays for no frame alone; with the half carried it pays for one.
    EXPECT_EQ(pacer.advance(0.035), 1);
    EXPECT_NEAR(pacer.owed(), 0.035 - 2 * kStep, 1e-12);
}

TEST(FramePacer, AnyDisplayRateGetsSixtyFramesASecond) {
    for (double hz : {30.0, 50.0, 60.0, 75.0, 120.0, 144.0, 240.0}) {
        FramePacer pacer;
        const double start = 86400.0 * 30;  // a month of uptime: the clock's seconds are large
        pacer.reset(start);
        std::vector<int> due = shown_frames(pacer, start, hz, 10);
        // Ten seconds are 600 fixed frames; rounding may leave the last one for the next frame.
        EXPECT_NEAR(sum(due), 600, 1) << hz << " Hz";
        EXPECT_LT(pacer.owed(), kStep) << hz << " Hz";
        EXPECT_NEAR(pacer.owed() + sum(due) * kStep, 10.0, 1e-6) << hz << " Hz";
        // Evenly spread: no shown frame runs more than one frame beyond its share.
        for (int n : due) EXPECT_LE(n, static_cast<int>(std::ceil(60 / hz)) + 1) << hz << " Hz";
    }
}

TEST(FramePacer, AResetForgetsWhatWasOwed) {
    FramePacer pacer;
    pacer.reset(0);
    EXPECT_EQ(pacer.advance(0.025), 1);
    EXPECT_NEAR(pacer.owed(), 0.025 - kStep, 1e-12);
    EXPECT_NEAR(pacer.until_next(), 2 * kStep - 0.025, 1e-12);
    // Back from the background after a minute: nothing of it, nor of the carried fraction, runs.
    pacer.reset(60);
    EXPECT_EQ(pacer.owed(), 0);
    EXPECT_NEAR(pacer.until_next(), kStep, 1e-12);
    // With the half frame carried from before, 0.6 of a frame would pay for one.
    EXPECT_EQ(pacer.advance(60 + 0.6 * kStep), 0);
    EXPECT_EQ(pacer.advance(60 + 1.5 * kStep), 1);
}

TEST(FramePacer, AClockThatStepsBackOwesNothing) {
    FramePacer pacer;
    pacer.reset(10);
    EXPECT_EQ(pacer.advance(9), 0);
    EXPECT_EQ(pacer.owed(), 0);
    EXPECT_EQ(pacer.advance(9 + 1.5 * kStep), 1);
}

// Quits in its per-frame step once the engine has run `quit_at` frames, and notes the held flag.
class QuitAfter final : public host::Behaviour {
public:
    int quit_at = 0;
    std::vector<bool>* held = nullptr;
    void update() override {
        held->push_back(engine().primary_touch_held());
        if (static_cast<int>(time().frame) == quit_at) engine().quit();
    }
};
HOST_FIELDS(QuitAfter, quit_at);
HOST_REGISTER(QuitAfter);

TEST(FramePacer, RunsTheFramesOwedWithEachFramesTouchAndStopsWhenTheGameQuits) {
    host::MemoryStorage storage;
    host::Engine engine(storage);
    std::vector<bool> held;
    auto& q = engine.replace_scene().create("Quitter").add<QuitAfter>();
    q.quit_at = 7;
    q.held = &held;
    FramePacer pacer;
    pacer.reset(0);
    // The touch goes down for the second frame and up for the fourth.
    int asked = 0;
    auto touch = [&asked] {
        ++asked;
        return asked == 2 || asked == 3;
    };
    EXPECT_EQ(pacer.run_due_frames(engine, 5.5 * kStep, touch), 5);
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, false, false}));
    // A battle's double speed: each owed frame is a shown frame of two fixed frames.
    engine.set_frames_per_shown_frame(2);
    EXPECT_EQ(pacer.run_due_frames(engine, 6.5 * kStep, touch), 1);  // frames 6 and 7; 7 quits
    EXPECT_EQ(engine.clock().frame, 7u);
    EXPECT_TRUE(engine.quit_requested());
    EXPECT_EQ(pacer.run_due_frames(engine, 9.5 * kStep, touch), 0);  // three owed, none run
    EXPECT_EQ(engine.clock().frame, 7u);
}

}  // namespace
