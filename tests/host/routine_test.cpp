// Tests of routines: when waits resume on each clock, how they start, end and fail.
#include <gtest/gtest.h>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"

namespace {

using namespace host;

// Checks in which frame a waiting routine resumes, and when it ends. A small behaviour starts a
// coroutine that writes the frame number into a shared record at its start and after each wait,
// and a guard inside it marks the record when the coroutine's frame goes away. Each test sets up a
// scene, sets the behaviour's fields before the first step, advances the engine step by step and
// then compares the record, the scene's routine count or the log. The first step is frame 1, and
// 60 steps make one second.
struct Record {
    std::vector<uint64_t> frames;  // the frame of each step the routine took
    bool destroyed = false;
};

// Sets a flag when the routine's frame is destroyed, whether it finished or was cut short.
struct OnDestroy {
    bool* flag;
    ~OnDestroy() {
        if (flag) *flag = true;
    }
};

class RoutWaiter final : public Behaviour {
public:
    // A game wait stretches with the time scale, a real wait ignores it, and a frame wait ends in
    // the next frame whatever the scale.
    enum Kind { game, real, frame };
    Kind kind = game;
    double seconds = 0;
    int waits = 1;
    bool start_in_activate = false;
    bool start_in_update = false;
    Record* rec = nullptr;

    void activate() override {
        if (start_in_activate) start(Run());
    }
    void update() override {
        // Runs the routine up to its first wait before returning. The flag is then cleared, so one
        // request gives one routine, and a test can set it again for another.
        if (start_in_update) start(Run());
        start_in_update = false;
    }
    Routine Run() {
        // Lives in the coroutine's frame, so it fires on a normal end and also when a suspended
        // routine is destroyed. It needs rec set before the start.
        OnDestroy guard{&rec->destroyed};
        rec->frames.push_back(engine().clock().frame);
        // With n waits the record ends up with n + 1 frames. With 0 the routine never suspends and
        // is over before start returns.
        for (int i = 0; i < waits; ++i) {
            if (kind == game) co_await wait_game(seconds);
            if (kind == real) co_await wait_real(seconds);
            if (kind == frame) co_await next_frame();
            rec->frames.push_back(engine().clock().frame);
        }
    }
};
HOST_FIELDS(RoutWaiter, waits, start_in_activate, start_in_update);
HOST_REGISTER(RoutWaiter);

struct RoutineTest : ::testing::Test {
    // Must stay above engine, which is constructed from it.
    MemoryStorage storage;
    Engine engine{storage};
    Record rec;
    // Starts nothing by itself: the caller sets a start flag on the returned reference. Every
    // waiter made here writes to the same rec, so a second one running at the same time needs its
    // own Record.
    RoutWaiter& waiter(Scene& s, RoutWaiter::Kind kind, double seconds) {
        auto& w = s.create("Waiter").add<RoutWaiter>();
        w.kind = kind;
        w.seconds = seconds;
        w.rec = &rec;
        return w;
    }
};

struct WaitCase {
    RoutWaiter::Kind kind;
    double seconds;
    float scale;
    int frames;  // frames from the start to the resume
};

class Waits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeInExactlyTheDueFrame) {
    const WaitCase c = GetParam();
    Scene& s = engine.replace_scene();
    auto& w = waiter(s, c.kind, c.seconds);
    engine.set_time_scale(c.scale);
    for (int k = 0; k < 7; ++k) engine.step();  // start at an arbitrary frame
    // Seven steps are done, so the routine starts in the eighth, at frame 8.
    w.start_in_update = true;
    // An exact resume takes c.frames + 1 steps here, the first being the start. The spare steps
    // let a late resume show up as a wrong difference instead of a missing entry.
    for (int i = 0; i < c.frames + 30 && rec.frames.size() < 2; ++i) engine.step();
    ASSERT_EQ(rec.frames.size(), 2u);
    EXPECT_EQ(rec.frames[0], 8u);
    EXPECT_EQ(rec.frames[1] - rec.frames[0], static_cast<uint64_t>(c.frames));
}

// At 60 frames a second, 1 game second at scale 0.5 takes 1 / 0.5 * 60 = 120 frames, while 2 real
// seconds take 120 at scale 0.25 too. A wait of 0 seconds still costs one frame.
INSTANTIATE_TEST_SUITE_P(
    Clocks, Waits,
    ::testing::Values(WaitCase{RoutWaiter::game, 3.0, 1, 180}, WaitCase{RoutWaiter::game, 0.5, 1, 30},
                      WaitCase{RoutWaiter::game, 1.0, 0.5f, 120}, WaitCase{RoutWaiter::game, 0, 1, 1},
                      WaitCase{RoutWaiter::real, 0.5, 1, 30}, WaitCase{RoutWaiter::real, 0.5, 0, 30},
                      WaitCase{RoutWaiter::real, 2.0, 0.25f, 120}, WaitCase{RoutWaiter::frame, 0, 1, 1},
                      WaitCase{RoutWaiter::frame, 0, 0, 1}));

// A third of a second has no exact binary value, so rounding errors could add up over 90 waits;
// each must still take 20 frames. The whole run needs 1 + 90 * 20 = 1801 steps, within the limit
// of 2000.
TEST_F(RoutineTest, RepeatedWaitsDoNotDrift) {
    Scene& s = engine.replace_scene();
    auto& w = waiter(s, RoutWaiter::game, 1.0 / 3);
    w.waits = 90;
    w.start_in_update = true;
    for (int i = 0; i < 2000 && !rec.destroyed; ++i) engine.step();
    ASSERT_EQ(rec.frames.size(), 91u);
    for (size_t i = 1; i < rec.frames.size(); ++i) EXPECT_EQ(rec.frames[i] - rec.frames[i - 1], 20u) << i;
}

TEST_F(RoutineTest, GameWaitStandsStillWhilePaused) {
    Scene& s = engine.replace_scene();
    waiter(s, RoutWaiter::game, 1.0).start_in_update = true;
    engine.step();  // starts; 1 s of game time to go
    for (int i = 0; i < 30; ++i) engine.step();
    engine.set_time_scale(0);
    for (int i = 0; i < 500; ++i) engine.step();
    ASSERT_EQ(rec.frames.size(), 1u);
    engine.set_time_scale(1);
    // 30 frames passed before the pause, so these bring the total to 59 of 60 and the next step is
    // the due one.
    for (int i = 0; i < 29; ++i) engine.step();
    EXPECT_EQ(rec.frames.size(), 1u);
    engine.step();
    EXPECT_EQ(rec.frames.size(), 2u);
}

TEST_F(RoutineTest, StartedFromActivateRunsToItsFirstWaitAtOnce) {
    Scene& s = engine.replace_scene();
    auto& w = waiter(s, RoutWaiter::real, 0.1);
    w.start_in_activate = true;
    engine.step();
    ASSERT_EQ(rec.frames.size(), 1u);
    EXPECT_EQ(rec.frames[0], 1u);  // in the activation step of the first frame
    // 0.1 s is 6 frames, so the routine is still waiting.
    EXPECT_EQ(s.routine_count(), 1u);
}

TEST_F(RoutineTest, AFinishedRoutineIsDropped) {
    Scene& s = engine.replace_scene();
    auto& w = waiter(s, RoutWaiter::frame, 0);
    w.waits = 0;  // ends in its first run
    w.start_in_update = true;
    engine.step();
    EXPECT_TRUE(rec.destroyed);
    EXPECT_EQ(s.routine_count(), 0u);
    w.waits = 2;
    // Clears the destroyed flag of the first run; the waiter's pointer stays valid because the
    // object is the same.
    rec = {};
    w.start_in_update = true;
    engine.step();
    engine.step();
    // One step started it and one ended the first of its two waits; the next step ends the second.
    EXPECT_EQ(s.routine_count(), 1u);
    engine.step();
    EXPECT_TRUE(rec.destroyed);
    EXPECT_EQ(s.routine_count(), 0u);
}

TEST_F(RoutineTest, ARemovedObjectsRoutinesEndWithIt) {
    Scene& s = engine.replace_scene();
    auto& w = waiter(s, RoutWaiter::game, 0.5);
    w.start_in_update = true;
    engine.step();
    ASSERT_EQ(s.routine_count(), 1u);
    s.remove(w.object());
    engine.step();
    EXPECT_TRUE(rec.destroyed);
    EXPECT_EQ(s.routine_count(), 0u);
    // Goes well past the 30 frames the wait would have taken, to show that nothing resumes.
    for (int i = 0; i < 60; ++i) engine.step();
    EXPECT_EQ(rec.frames.size(), 1u);
}

// Whether removing an object ends routines depends on how many it still owns: one whose
// routines have finished takes none with it, one with a routine left takes exactly that one.
TEST_F(RoutineTest, RemovalsEndTheRoutinesTheRemovedStillOwnAndNoOthers) {
    Scene& s = engine.replace_scene();
    auto& done = waiter(s, RoutWaiter::frame, 0);
    done.waits = 1;  // over after one wait
    done.start_in_update = true;
    Record other;
    auto& keeps = s.create("Keeps").add<RoutWaiter>();
    keeps.kind = RoutWaiter::frame;
    // Far more waits than the test has steps, so this routine can end only by removal.
    keeps.waits = 1000;
    keeps.rec = &other;
    keeps.start_in_update = true;
    // The first step starts both routines and the second ends the short one; the third is spare.
    engine.step();
    engine.step();
    engine.step();
    EXPECT_TRUE(rec.destroyed);
    ASSERT_EQ(s.routine_count(), 1u);
    // Started again, and removed while it waits.
    rec = {};
    done.waits = 1000;
    done.start_in_update = true;
    engine.step();
    ASSERT_EQ(s.routine_count(), 2u);
    s.remove(done.object());
    engine.step();
    EXPECT_TRUE(rec.destroyed);
    EXPECT_FALSE(other.destroyed);
    EXPECT_EQ(s.routine_count(), 1u);
    s.remove(keeps.object());
    engine.step();
    EXPECT_TRUE(other.destroyed);
    EXPECT_EQ(s.routine_count(), 0u);
}

TEST_F(RoutineTest, ARemovedChildsRoutinesEndWithItsParent) {
    Scene& s = engine.replace_scene();
    GameObject& parent = s.create("Parent");
    auto& w = s.create("Child", &parent).add<RoutWaiter>();
    w.kind = RoutWaiter::frame;
    w.waits = 1000;
    w.rec = &rec;
    w.start_in_update = true;
    engine.step();
    // Only the parent is named; the child and its waiting routine must go with it.
    s.remove(parent);
    engine.step();
    EXPECT_TRUE(rec.destroyed);
    EXPECT_EQ(s.routine_count(), 0u);
}

TEST_F(RoutineTest, ASceneLoadDestroysTheOldScenesRoutines) {
    engine.add_scene(1, "Next", [](Scene&) {});
    Scene& s = engine.replace_scene();
    waiter(s, RoutWaiter::real, 10).start_in_update = true;
    engine.step();
    engine.load_scene(1);
    engine.step();
    EXPECT_TRUE(rec.destroyed);
    // Asks the engine for the current scene, since s refers to the one that was replaced.
    EXPECT_EQ(engine.scene().routine_count(), 0u);
}

// Starts a child routine from inside a routine; both run on.
class RoutNested final : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void activate() override { start(Outer()); }
    Routine Outer() {
        log->push_back("outer:" + std::to_string(engine().clock().frame));
        co_await next_frame();
        // Inner runs to its first wait inside this call, so its line for frame 2 comes before
        // Outer's.
        start(Inner());
        log->push_back("outer:" + std::to_string(engine().clock().frame));
        co_await next_frame();
        log->push_back("outer:" + std::to_string(engine().clock().frame));
    }
    Routine Inner() {
        log->push_back("inner:" + std::to_string(engine().clock().frame));
        co_await next_frame();
        log->push_back("inner:" + std::to_string(engine().clock().frame));
    }
};
HOST_FIELDS(RoutNested);
HOST_REGISTER(RoutNested);

// In frame 3 Outer logs first although Inner began its wait earlier in frame 2: the expected order
// is that of starting, not of waiting.
TEST_F(RoutineTest, RoutinesStartedFromRoutinesRunAtOnceAndResumeNextFrame) {
    Scene& s = engine.replace_scene();
    std::vector<std::string> log;
    s.create("Nest").add<RoutNested>().log = &log;
    for (int i = 0; i < 5; ++i) engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer:1", "inner:2", "outer:2", "outer:3", "inner:3"}));
    EXPECT_EQ(s.routine_count(), 0u);
}

// A routine that fails with a set-up error, at once or after a wait.
class RoutFailing final : public Behaviour {
public:
    Ref<GameObject> Partner;
    bool wait_first = false;
    int* after = nullptr;
    // Starts a new routine in every frame, so the same error occurs many times over.
    void update() override { start(Run()); }
    Routine Run() {
        if (wait_first) co_await next_frame();
        // Partner is left unset by the test, so using it is the set-up error, and the line below
        // must not be reached.
        Partner->set_active(false);
        ++*after;
    }
};
HOST_FIELDS(RoutFailing, Partner, wait_first);
HOST_REGISTER(RoutFailing);

class RoutinesFailing : public RoutineTest, public ::testing::WithParamInterface<bool> {};

// With the wait, the routine started in the tenth step has not failed yet, so it is counted beside
// the healthy one: 2 instead of 1.
TEST_P(RoutinesFailing, ASetupErrorEndsTheRoutineAndIsReportedOnce) {
    Scene& s = engine.replace_scene();
    GameObject& o = s.create("Failer");
    o.add<Area>();  // another component first: the report must still name the routine's owner
    auto& f = o.add<RoutFailing>();
    f.wait_first = GetParam();
    int after = 0;
    f.after = &after;
    auto& w = waiter(s, RoutWaiter::frame, 0);
    w.waits = 1000;
    w.start_in_update = true;
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_EQ(after, 0);
    // The failing routines are gone; the healthy one runs on.
    EXPECT_EQ(s.routine_count(), GetParam() ? 2u : 1u);
    // One entry from the start and nine from resumes, so the failures cost the healthy routine no
    // frame.
    EXPECT_EQ(rec.frames.size(), 10u);
    const auto& lines = engine.log().warnings();
    // Repeats of the same error add no further lines.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("\"Failer\" RoutFailing.Partner"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(AtOnceOrAfterAWait, RoutinesFailing, ::testing::Bool());

}  // namespace
