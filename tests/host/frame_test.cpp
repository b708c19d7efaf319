// Tests of the frame loop: order of steps, deferred removal, clocks, set-up errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <iterator>
#include <thread>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/widgets.h"

namespace {

using namespace host;

std::vector<std::string>* g_trace = nullptr;

void trace(const std::string& line) {
    if (g_trace) g_trace->push_back(line);
}

class Tracer final : public Behaviour {
public:
    std::string label;
    void activate() override { g_trace->push_back(label + ".activate"); }
    void update() override { g_trace->push_back(label + ".update"); }
};
HOST_FIELDS(Tracer, label);
HOST_REGISTER(Tracer);

// Records every entry point it is called through.
class FrameProbe final : public Behaviour {
public:
    std::string label;
    bool trace_update = false;
    void activate() override { trace(label + ".activate"); }
    void update() override {
        if (trace_update) trace(label + ".update");
    }
    void trigger_enter(GameObject& other) override { trace(label + ".enter:" + other.name()); }
    void trigger_leave(GameObject& other) override { trace(label + ".leave:" + other.name()); }
    void touched() override { trace(label + ".touch"); }
    void pressed() override { trace(label + ".press"); }
};
HOST_FIELDS(FrameProbe, label, trace_update);
HOST_REGISTER(FrameProbe);

// Says when the host lets go of it: the end of its object.
class FrameDoomed final : public Behaviour {
public:
    std::string label;
    ~FrameDoomed() override { trace(label + ".gone"); }
};
HOST_FIELDS(FrameDoomed, label);
HOST_REGISTER(FrameDoomed);

// When told to, removes `victim` and asks for scene 1 in its per-frame step.
class FrameDirector final : public Behaviour {
public:
    Ref<GameObject> victim;
    bool go = false;
    void update() override {
        if (!go) return;
        trace("director.update");
        scene().remove(victim.get());
        engine().load_scene(1);
    }
    Routine Tick() {
        co_await next_frame();
        trace("routine");
    }
};
HOST_FIELDS(FrameDirector, victim, go);
HOST_REGISTER(FrameDirector);

struct FrameTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    std::vector<std::string> lines;
    void SetUp() override { g_trace = &lines; }
    void TearDown() override { g_trace = nullptr; }
    static size_t index_of(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<size_t>(std::find(v.begin(), v.end(), s) - v.begin());
    }
};

TEST_F(FrameTest, ActivationRunsOnceBeforeTheFirstUpdate) {
    Scene& s = engine.replace_scene();
    s.create("a").add<Tracer>().label = "a";
    engine.step();
    engine.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"a.activate", "a.update", "a.update"}));
}

// No per-frame step of its own: only an activation, a routine, and a look-ahead that tells when
// the per-frame pass came near it.
class NoStep final : public Behaviour {
public:
    void activate() override {
        trace("nostep.activate");
        start(Later());
    }
    void look_ahead() const override { trace("nostep.looked at"); }
    Routine Later() {
        co_await next_frame();
        trace("nostep.routine");
    }
};
HOST_FIELDS(NoStep);
HOST_REGISTER(NoStep);

// A per-frame step declared by a base class only.
class Stepper : public Behaviour {
public:
    void update() override { trace("stepper.update"); }
};
class DerivedStepper final : public Stepper {};
HOST_FIELDS(DerivedStepper);
HOST_REGISTER(DerivedStepper);

TEST_F(FrameTest, BehavioursWithoutAPerFrameStepAreLeftOutOfThePerFramePassOnly) {
    EXPECT_FALSE(TypeRegistry::instance().find(typeid(NoStep))->has_update);
    EXPECT_TRUE(TypeRegistry::instance().find(typeid(DerivedStepper))->has_update);
    EXPECT_TRUE(TypeRegistry::instance().find(typeid(Tracer))->has_update);
    // Enough behaviours around them that the pass looks ahead at every place they could take.
    Scene& s = engine.replace_scene();
    // Labels moved in from a made text: GCC 12 at -O3 takes assigning the literal here for an
    // overlapping copy (a false -Wrestrict, fatal with -Werror).
    for (int i = 0; i < 10; ++i) s.create("before").add<Tracer>().label = std::string("t");
    for (int i = 0; i < 10; ++i) s.create("quiet").add<NoStep>();
    s.create("derived").add<DerivedStepper>();
    for (int i = 0; i < 10; ++i) s.create("after").add<Tracer>().label = std::string("t");
    engine.step();
    engine.step();
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("nostep.activate"), 10);
    EXPECT_EQ(count("nostep.routine"), 10);
    EXPECT_EQ(count("nostep.looked at"), 0);
    EXPECT_EQ(count("stepper.update"), 2);
    EXPECT_EQ(count("t.update"), 40);
}

// Spends a set time in its per-frame step.
class SlowUpdate final : public Behaviour {
public:
    void update() override { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }
};
HOST_FIELDS(SlowUpdate);
HOST_REGISTER(SlowUpdate);

TEST_F(FrameTest, StepTimesChargeEachStepWithItsOwnTimeOnlyWhileSet) {
    Scene& s = engine.replace_scene();
    s.create("slow").add<SlowUpdate>();
    Engine::StepTimes times;
    engine.step();  // not timed
    engine.set_step_times(&times);
    engine.step();
    engine.step();
    engine.set_step_times(nullptr);
    engine.step();  // not timed either
    EXPECT_EQ(times.frames, 2u);
    EXPECT_GE(times.update, 0.006);
    // The sleeping behaviour's time is the update step's, not its neighbours'.
    EXPECT_LT(times.physics + times.activation + times.animation + times.routines + times.removals,
              times.update);
}

TEST_F(FrameTest, AnInactiveObjectIsActivatedWhenShown) {
    Scene& s = engine.replace_scene();
    GameObject& o = s.create("a");
    o.add<Tracer>().label = "a";
    o.set_active(false);
    engine.step();
    EXPECT_TRUE(lines.empty());
    o.set_active(true);
    engine.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"a.activate", "a.update"}));
}

// Switches its targets on when it is activated, and gives `late` a behaviour: a stage's set-up
// switching on its spawners.
class FrameSwitcher final : public Behaviour {
public:
    std::vector<Ref<GameObject>> targets;
    Ref<GameObject> late;
    void activate() override {
        trace("switcher.activate");
        for (auto& t : targets) t->set_active(true);
        if (late) late->add<Tracer>().label = "late";
    }
};
HOST_FIELDS(FrameSwitcher, targets, late);
HOST_REGISTER(FrameSwitcher);

// Objects switched on during the activation step, before and after the one that switches them in
// scene order, are activated in that same step, in scene order, and take their first per-frame
// step in that frame; so is a behaviour added then to an object the step had already passed.
TEST_F(FrameTest, ObjectsSwitchedOnDuringActivationActivateInTheSameFrame) {
    Scene& s = engine.replace_scene();
    GameObject& early = s.create("early");
    early.add<Tracer>().label = "early";
    early.set_active(false);
    GameObject& passed = s.create("passed");
    passed.add<Tracer>().label = "passed";
    GameObject& switcher = s.create("switcher");
    GameObject& after = s.create("after");
    after.add<Tracer>().label = "after";
    after.set_active(false);
    auto& sw = switcher.add<FrameSwitcher>();
    sw.targets = {early, after};
    sw.late = passed;
    engine.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"passed.activate", "switcher.activate", "after.activate",
                                               "early.activate", "late.activate", "early.update",
                                               "passed.update", "late.update", "after.update"}));
}

TEST_F(FrameTest, StepsRunInTheHostsOrder) {
    engine.add_scene(1, "Next", [](Scene&) { trace("load"); });
    Scene& s = engine.replace_scene();
    GameObject& t = s.create("T");
    t.add<FrameProbe>().label = "T";
    GameObject& w = s.create("W");
    w.add<FrameProbe>().label = "W";
    GameObject& a = s.create("A");
    a.add<Area>();
    a.add<FrameProbe>().label = "A";
    GameObject& b = s.create("B");
    b.add<Area>();
    b.add<FrameProbe>().label = "B";
    b.transform().position = {10, 0, 0};
    GameObject& c = s.create("C");
    auto& cp = c.add<FrameProbe>();
    cp.label = "C";
    cp.trace_update = true;
    c.set_active(false);
    GameObject& r = s.create("R");
    r.add<FrameDoomed>().label = "R";
    auto& director = s.create("D").add<FrameDirector>();
    director.victim = r;

    engine.step();
    engine.step();  // the areas are in the world now, apart
    lines.clear();
    engine.queue_touch(t);
    engine.queue_press(w);
    b.transform().position = {0.5f, 0, 0};
    c.set_active(true);
    director.go = true;
    director.start(director.Tick());  // due in the next frame's routine step
    engine.step();

    ASSERT_EQ(lines.size(), 10u) << ::testing::PrintToString(lines);
    std::sort(lines.begin() + 2, lines.begin() + 4);  // the two sides of one contact, either first
    EXPECT_EQ(lines, (std::vector<std::string>{"T.touch", "W.press", "A.enter:B", "B.enter:A", "C.activate",
                                               "C.update", "director.update", "routine", "R.gone", "load"}));
    EXPECT_EQ(engine.scene().name(), "Next");
}

// ---- deferred removal ----------------------------------------------------------------------------

struct Counts {
    int updates = 0;
    int routine_steps = 0;
};

class FrameCounter final : public Behaviour {
public:
    Counts* counts = nullptr;
    void activate() override { start(Loop()); }
    void update() override { ++counts->updates; }
    Routine Loop() {
        for (;;) {
            co_await next_frame();
            ++counts->routine_steps;
        }
    }
};
HOST_FIELDS(FrameCounter);
HOST_REGISTER(FrameCounter);

class FrameRemover final : public Behaviour {
public:
    Ref<GameObject> target;
    bool go = false;
    void update() override {
        if (go) scene().remove(target.get());
        go = false;
    }
};
HOST_FIELDS(FrameRemover, target, go);
HOST_REGISTER(FrameRemover);

class RemovalOrder : public FrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RemovalOrder, RemovedObjectFinishesItsFrameAndIsGoneAfter) {
    const bool target_first = GetParam();
    Scene& s = engine.replace_scene();
    Counts counts;
    GameObject* target = nullptr;
    FrameRemover* remover = nullptr;
    for (int i = 0; i < 2; ++i) {
        if ((i == 0) == target_first) {
            target = &s.create("Target");
            target->add<FrameCounter>().counts = &counts;
            s.create("Child", target);
        } else {
            remover = &s.create("Remover").add<FrameRemover>();
        }
    }
    remover->target = *target;
    Ref<GameObject> ref(target);
    engine.step();
    engine.step();
    ASSERT_EQ(counts.updates, 2);
    ASSERT_EQ(counts.routine_steps, 1);
    const size_t routines = s.routine_count();

    remover->go = true;
    engine.step();
    // The removal frame ran all of the target's steps.
    EXPECT_EQ(counts.updates, 3);
    EXPECT_EQ(counts.routine_steps, 2);
    // After it, the object and its child are gone and its routine with it.
    EXPECT_FALSE(ref);
    EXPECT_THROW(ref.get(), SetupError);
    EXPECT_EQ(s.find("Target"), nullptr);
    EXPECT_EQ(s.find("Child"), nullptr);
    EXPECT_EQ(s.find_any("Child"), nullptr);
    EXPECT_EQ(s.routine_count(), routines - 1);
    engine.step();
    EXPECT_NE(s.find("Remover"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(TargetBeforeOrAfterRemover, RemovalOrder, ::testing::Bool());

TEST_F(FrameTest, DelayedRemovalCountsGameTimeAndStandsStillWhilePaused) {
    Scene& s = engine.replace_scene();
    GameObject& o = s.create("Late");
    Ref<GameObject> ref(o);
    engine.step();
    s.remove(o, 1.0);
    engine.set_time_scale(0);
    for (int i = 0; i < 300; ++i) engine.step();
    ASSERT_TRUE(ref) << "removed while game time stood still";
    engine.set_time_scale(1);
    int frames = 0;
    while (ref && frames < 1000) {
        engine.step();
        ++frames;
    }
    EXPECT_EQ(frames, 60);
}

TEST_F(FrameTest, RemovingTwiceAndRemovingATemplateAreHarmless) {
    Scene& s = engine.replace_scene();
    GameObject& o = s.create("Twice");
    GameObject& t = s.create_template("Tmpl");
    s.remove(o);
    s.remove(o, 0.5);
    s.remove(t);
    engine.step();
    EXPECT_EQ(s.find_any("Twice"), nullptr);
    EXPECT_EQ(s.find_any("Tmpl"), &t);
    for (int i = 0; i < 40; ++i) engine.step();
    EXPECT_EQ(s.find_any("Tmpl"), &t);
}

// ---- clocks ------------------------------------------------------------------------------------

struct ClockCase {
    float scale;
    int frames;
};

class Clocks : public FrameTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(Clocks, FrameTimeIsTheFixedStepTimesTheTimeScale) {
    const ClockCase c = GetParam();
    engine.replace_scene();
    engine.step();
    const double game0 = engine.clock().game_time, real0 = engine.clock().real_time;
    const uint64_t frame0 = engine.clock().frame;
    engine.set_time_scale(c.scale);
    for (int i = 0; i < c.frames; ++i) engine.step();
    const Clock& k = engine.clock();
    EXPECT_EQ(k.frame - frame0, static_cast<uint64_t>(c.frames));
    EXPECT_FLOAT_EQ(k.real_frame_time, 1.0f / 60);
    EXPECT_FLOAT_EQ(k.frame_time, c.scale / 60);
    EXPECT_NEAR(k.real_time - real0, c.frames / 60.0, 1e-9);
    EXPECT_NEAR(k.game_time - game0, c.frames * c.scale / 60.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Scales, Clocks,
                         ::testing::Values(ClockCase{1, 60}, ClockCase{0.5f, 90}, ClockCase{0, 120},
                                           ClockCase{2, 30}));

TEST_F(FrameTest, TimeScaleSurvivesASceneLoad) {
    engine.add_scene(2, "Other", [](Scene& s) { s.create("Thing"); });
    engine.replace_scene();
    engine.step();
    engine.set_time_scale(0);
    engine.load_scene(2);
    engine.step();
    ASSERT_EQ(engine.scene().name(), "Other");
    const double game = engine.clock().game_time;
    engine.step();
    EXPECT_EQ(engine.time_scale(), 0);
    EXPECT_EQ(engine.clock().frame_time, 0);
    EXPECT_EQ(engine.clock().game_time, game);
    engine.load_scene("Other");
    engine.step();
    engine.set_time_scale(0.25f);
    engine.load_scene_now(2);
    engine.step();
    EXPECT_FLOAT_EQ(engine.clock().frame_time, 0.25f / 60);
}

// The scene expected next is named by index or by name, a scene outside the catalogue is not
// expected, and a load forgets it.
TEST_F(FrameTest, TheExpectedSceneIsOneOfTheCatalogueAndIsForgottenAtALoad) {
    engine.add_scene(4, "Numbered", [](Scene&) {});
    engine.add_scene(-1, "ByName", [](Scene&) {});
    engine.replace_scene();
    engine.expect_scene(4);
    EXPECT_EQ(engine.expected_scene(), 4);
    EXPECT_EQ(engine.expected_scene_name(), "Numbered");
    engine.expect_scene("ByName");
    EXPECT_EQ(engine.expected_scene(), -1);
    EXPECT_EQ(engine.expected_scene_name(), "ByName");
    ASSERT_NE(engine.build_preview("ByName"), nullptr);
    engine.expect_scene("Nowhere");
    EXPECT_FALSE(engine.expected_scene());
    EXPECT_EQ(engine.expected_scene_name(), "");
    EXPECT_EQ(engine.build_preview("Nowhere"), nullptr);
    engine.expect_scene(99);
    EXPECT_FALSE(engine.expected_scene());
    engine.expect_scene("ByName");
    ASSERT_TRUE(engine.load_scene_now(4));
    EXPECT_FALSE(engine.expected_scene()) << "forgotten at the load";
}

TEST_F(FrameTest, SceneLoadWaitsForTheEndOfTheFrame) {
    engine.add_scene(3, "Later", [](Scene& s) { s.create("New"); });
    Scene& s = engine.replace_scene("Old");
    s.create("A").add<Tracer>().label = "a";
    engine.step();
    lines.clear();
    engine.load_scene(3);
    EXPECT_EQ(engine.scene().name(), "Old");
    engine.step();  // the old scene runs this whole frame, then the new one replaces it
    EXPECT_EQ(lines, (std::vector<std::string>{"a.update"}));
    EXPECT_EQ(engine.scene().name(), "Later");
    EXPECT_NE(engine.scene().find("New"), nullptr);
    EXPECT_EQ(engine.scene().find("A"), nullptr);
    engine.load_scene(99);  // unknown: a warning, and the scene stays
    engine.step();
    EXPECT_EQ(engine.scene().name(), "Later");
    EXPECT_FALSE(engine.log().warnings().empty());
}

// Loads a scene at once from inside its per-frame step, which the host must not do mid-frame.
class FrameImpatient final : public Behaviour {
public:
    void update() override {
        scene().engine().load_scene_now(4);  // the whole engine, as the harness has it
        trace("after load");
    }
};
HOST_FIELDS(FrameImpatient);
HOST_REGISTER(FrameImpatient);

TEST_F(FrameTest, AnImmediateLoadFromInsideAFrameWaitsForTheFrameToEnd) {
    engine.add_scene(4, "Target", [](Scene& s) { s.create("Arrived"); });
    Scene& s = engine.replace_scene("Start");
    s.create("Impatient").add<FrameImpatient>();
    s.create("After").add<Tracer>().label = "after";
    engine.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"after.activate", "after load", "after.update"}));
    EXPECT_EQ(engine.scene().name(), "Target");
    EXPECT_NE(engine.scene().find("Arrived"), nullptr);
}

// ---- input -------------------------------------------------------------------------------------

TEST_F(FrameTest, InputGoesToActiveActivatedObjectsInQueueOrder) {
    Scene& s = engine.replace_scene();
    GameObject& a = s.create("A");
    a.add<FrameProbe>().label = "A";
    GameObject& b = s.create("B");
    b.add<FrameProbe>().label = "B";
    GameObject& fresh = s.create("Fresh");
    fresh.add<FrameProbe>().label = "Fresh";
    engine.queue_touch(fresh);  // delivered before its activation: a behaviour not yet started hears nothing
    engine.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"A.activate", "B.activate", "Fresh.activate"}));
    lines.clear();
    engine.queue_press(b);
    engine.queue_touch(a);
    engine.queue_touch(b);
    engine.queue_touch(a);
    engine.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"B.press", "A.touch", "B.touch", "A.touch"}));
    lines.clear();
    engine.queue_touch(a);
    a.set_active(false);  // hidden before the frame: the touch is dropped
    engine.step();
    engine.step();
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
}

// ---- set-up errors -----------------------------------------------------------------------------

// Uses its empty reference `Missing` in the entry point named by `fail_in`, after counting.
class FrameFaulty final : public Behaviour {
public:
    Ref<GameObject> Missing;
    Ref<GameObject> Other;
    std::string fail_in;
    int* reached = nullptr;
    int* passed = nullptr;
    void activate() override { run("activation"); }
    void update() override { run("update"); }
    void trigger_enter(GameObject&) override { run("trigger enter"); }
    void touched() override { run("touch"); }
    void pressed() override { run("press"); }

private:
    void run(const std::string& step) {
        if (step != fail_in) return;
        ++*reached;
        Missing->set_active(false);
        ++*passed;
    }
};
HOST_FIELDS(FrameFaulty, Missing, Other, fail_in);
HOST_REGISTER(FrameFaulty);

struct Calls {
    int activate = 0, update = 0, enter = 0, touch = 0, press = 0;
};

class FrameHealthy final : public Behaviour {
public:
    Calls* calls = nullptr;
    void activate() override { ++calls->activate; }
    void update() override { ++calls->update; }
    void trigger_enter(GameObject&) override { ++calls->enter; }
    void touched() override { ++calls->touch; }
    void pressed() override { ++calls->press; }
};
HOST_FIELDS(FrameHealthy);
HOST_REGISTER(FrameHealthy);

class SetupErrors : public FrameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SetupErrors, AnEmptyReferenceIsReportedOnceAndEverythingElseGoesOn) {
    const std::string step = GetParam();
    Scene& s = engine.replace_scene();
    int reached = 0, passed = 0;
    Calls same, other;
    GameObject& broken = s.create("Broken");
    broken.add<Area>();
    auto& faulty = broken.add<FrameFaulty>();
    faulty.fail_in = step;
    faulty.reached = &reached;
    faulty.passed = &passed;
    broken.add<FrameHealthy>().calls = &same;
    GameObject& fine = s.create("Fine");
    fine.add<Area>().size = {0.5f, 0.5f, 0};
    fine.transform().position = {5, 0, 0};
    fine.add<FrameHealthy>().calls = &other;

    const int frames = 5;
    for (int i = 0; i < frames; ++i) {
        if (step == "touch") engine.queue_touch(broken);
        if (step == "press") engine.queue_press(broken);
        if (step == "trigger enter") fine.transform().position = {i % 2 ? 0.0f : 5.0f, 0, 0};
        engine.step();
    }
    ASSERT_GT(reached, 0) << "the faulty step never ran";
    EXPECT_EQ(passed, 0);
    if (step != "activation" && step != "trigger enter") {
        EXPECT_EQ(reached, step == "update" ? frames : frames - 1);
    }
    // Every other behaviour, on the same object and elsewhere, kept running.
    EXPECT_EQ(same.activate, 1);
    EXPECT_EQ(other.activate, 1);
    EXPECT_EQ(same.update, frames);
    EXPECT_EQ(other.update, frames);
    if (step == "touch") {
        EXPECT_EQ(same.touch, frames - 1);
    }
    if (step == "press") {
        EXPECT_EQ(same.press, frames - 1);
    }
    if (step == "trigger enter") {
        EXPECT_EQ(same.enter, reached);
    }

    const auto& w = engine.log().warnings();
    ASSERT_EQ(w.size(), 1u) << ::testing::PrintToString(w);
    EXPECT_NE(w[0].find("\"Broken\""), std::string::npos) << w[0];
    EXPECT_NE(w[0].find("FrameFaulty"), std::string::npos) << w[0];
    EXPECT_NE(w[0].find("Missing"), std::string::npos) << w[0];
    EXPECT_EQ(w[0].find("Other"), std::string::npos) << w[0];
    EXPECT_NE(w[0].find(step), std::string::npos) << w[0];
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, SetupErrors,
                         ::testing::Values("activation", "update", "trigger enter", "touch", "press"));

class FrameUsesDead final : public Behaviour {
public:
    Ref<GameObject> Gone;
    void update() override { Gone->set_active(true); }
};
HOST_FIELDS(FrameUsesDead, Gone);
HOST_REGISTER(FrameUsesDead);

class FrameFinds final : public Behaviour {
public:
    void update() override { find("Nobody").set_active(true); }
};
HOST_FIELDS(FrameFinds);
HOST_REGISTER(FrameFinds);

TEST_F(FrameTest, DeadReferencesAndFailedLookupsAreSetupErrors) {
    Scene& s = engine.replace_scene();
    GameObject& gone = s.create("Gone");
    GameObject& user = s.create("User");
    user.add<FrameUsesDead>().Gone = gone;
    s.create("Finder").add<FrameFinds>();
    s.remove(gone);
    for (int i = 0; i < 4; ++i) engine.step();
    const auto& w = engine.log().warnings();
    ASSERT_EQ(w.size(), 2u) << ::testing::PrintToString(w);
    auto has = [&](const std::string& a, const std::string& b) {
        return std::any_of(w.begin(), w.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("\"User\" FrameUsesDead.Gone", "removed")) << ::testing::PrintToString(w);
    EXPECT_TRUE(has("\"Finder\" FrameFinds", "\"Nobody\"")) << ::testing::PrintToString(w);
}

// Counts its per-frame steps, and how many got past `fault` (a step that needs something the
// scene does not give it).
class FrameFault : public Behaviour {
public:
    int tries = 0;
    int finished = 0;
    void update() override {
        ++tries;
        fault();
        ++finished;
    }
    virtual void fault() = 0;
};

class FaultEmptyRef final : public FrameFault {
public:
    Ref<GameObject> Target;
    void fault() override { Target->set_active(false); }
};
HOST_FIELDS(FaultEmptyRef, Target);
HOST_REGISTER(FaultEmptyRef);

class FaultFind final : public FrameFault {
public:
    void fault() override { find("Absent").set_active(false); }
};
HOST_FIELDS(FaultFind);
HOST_REGISTER(FaultFind);

class FaultTemplate final : public FrameFault {
public:
    Ref<GameObject> Prefab;
    void fault() override { scene().instantiate(Prefab.get(), {1, 0, 0}, {}); }
};
HOST_FIELDS(FaultTemplate, Prefab);
HOST_REGISTER(FaultTemplate);

class FaultNoComponent final : public FrameFault {
public:
    Ref<Area> Zone;
    void fault() override { Zone->size = {2, 2, 0}; }
};
HOST_FIELDS(FaultNoComponent, Zone);
HOST_REGISTER(FaultNoComponent);

class FrameTally final : public Behaviour {
public:
    int frames = 0;
    void update() override { ++frames; }
};
HOST_FIELDS(FrameTally);
HOST_REGISTER(FrameTally);

TEST_F(FrameTest, FaultsInOneSceneAreEachReportedOnceWhileTheSceneGoesOn) {
    Scene& s = engine.replace_scene();
    auto& empty_ref = s.create("Aimer").add<FaultEmptyRef>();
    auto& finder = s.create("Seeker").add<FaultFind>();
    auto& spawner = s.create("Spawner").add<FaultTemplate>();
    auto& no_area = s.create("Zoner").add<FaultNoComponent>();
    no_area.Zone = s.create("Bare");
    auto& counter = s.create("Counter").add<FrameTally>();

    const int frames = 30;
    for (int i = 0; i < frames; ++i) engine.step();

    EXPECT_EQ(counter.frames, frames);
    for (FrameFault* f : std::initializer_list<FrameFault*>{&empty_ref, &finder, &spawner, &no_area}) {
        EXPECT_EQ(f->tries, frames) << "a faulty step is tried again on every frame";
        EXPECT_EQ(f->finished, 0) << "the step stops where it needed the missing thing";
    }

    const auto& w = engine.log().warnings();
    ASSERT_EQ(w.size(), 4u) << ::testing::PrintToString(w);
    const struct {
        const char* place;
        const char* what;
    } expected[] = {
        {"\"Aimer\" FaultEmptyRef.Target (update)", "reference is not set"},
        {"\"Seeker\" FaultFind (update)", "no active object named \"Absent\""},
        {"\"Spawner\" FaultTemplate.Prefab (update)", "reference is not set"},
        {"\"Zoner\" FaultNoComponent.Zone (update)", "object \"Bare\" has no Area"},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NE(w[i].find(expected[i].place), std::string::npos) << w[i];
        EXPECT_NE(w[i].find(expected[i].what), std::string::npos) << w[i];
    }
}

}  // namespace

// ---- canvas shape ------------------------------------------------------------------------------

// On a screen wider or taller than 16:9 the canvas takes the screen's shape: a widget anchored to a
// corner sits in the screen's corner, a tap there presses it, and the camera's centre stays the
// canvas's centre for world touches.
TEST_F(FrameTest, AnchoredWidgetsAndTapsFollowTheCanvasShape) {
    struct Case {
        Vec2 canvas;  // as asked for
        Vec2 laid;    // as laid out: never smaller than the reference
    };
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}},
        {{2400, 1080}, {2400, 1080}},  // a 20:9 phone
        {{1920, 1440}, {1920, 1440}},  // 4:3
        {{1600, 900}, {1920, 1080}},
    };
    for (const Case& c : cases) {
        Scene& s = engine.replace_scene();
        s.camera.half_height = 5;
        GameObject& corner = s.create("Corner");
        auto& w = corner.add<Widget>();
        w.anchor = {1, 0, 0};  // top right, 20 px in from both edges
        w.pivot = {1, 0, 0};
        w.size = {100, 100, 0};
        corner.transform().position = {-20, 20, 0};
        corner.add<FrameProbe>().label = "Corner";
        GameObject& thing = s.create("Thing");
        thing.set_position({1, 1, 0});
        thing.add<Area>();
        thing.add<FrameProbe>().label = "Thing";
        engine.set_canvas_size(c.canvas);
        engine.step();
        lines.clear();

        EXPECT_EQ(engine.canvas_size().x, c.laid.x);
        EXPECT_EQ(engine.canvas_size().y, c.laid.y);
        Engine::Rect r = engine.widget_rect(corner);
        EXPECT_FLOAT_EQ(r.x + r.w, c.laid.x - 20) << c.canvas.x << "x" << c.canvas.y;
        EXPECT_FLOAT_EQ(r.y, 20);
        // 108 reference pixels a unit: the world point (1, 1) is up and right of the centre.
        Vec2 at = engine.world_to_canvas({1, 1, 0});
        EXPECT_FLOAT_EQ(at.x, c.laid.x / 2 + 108);
        EXPECT_FLOAT_EQ(at.y, c.laid.y / 2 - 108);
        Vec3 back = engine.canvas_to_world(at);
        EXPECT_NEAR(back.x, 1, 1e-4);
        EXPECT_NEAR(back.y, 1, 1e-4);

        engine.queue_tap({c.laid.x - 70, 70});
        engine.queue_tap(at);
        engine.step();
        EXPECT_EQ(lines, (std::vector<std::string>{"Corner.press", "Thing.touch"}))
            << c.canvas.x << "x" << c.canvas.y << ": " << ::testing::PrintToString(lines);
    }
    engine.set_canvas_size({1920, 1080});
}

namespace {

// Loads scene 1 (or quits) in the per-frame step of the frame it is told to.
class ShownFrameEnder final : public Behaviour {
public:
    int32_t at_frame = 0;
    bool quits = false;
    void update() override {
        if (time().frame != static_cast<uint64_t>(at_frame)) return;
        quits ? engine().quit() : engine().load_scene(1);
    }
};
HOST_FIELDS(ShownFrameEnder, at_frame, quits);
HOST_REGISTER(ShownFrameEnder);

TEST_F(FrameTest, AShownFrameRunsAsManyFixedFramesAsAskedUntilASceneLoadOrAQuit) {
    engine.add_scene(1, "Next", [](Scene&) {});
    auto& ender = engine.replace_scene().create("Ender").add<ShownFrameEnder>();
    engine.step_shown_frame();
    EXPECT_EQ(engine.clock().frame, 1u);
    engine.set_frames_per_shown_frame(2);
    engine.step_shown_frame();
    EXPECT_EQ(engine.clock().frame, 3u);
    engine.set_frames_per_shown_frame(0);  // never fewer than one
    EXPECT_EQ(engine.frames_per_shown_frame(), 1);

    // A scene load in the first of two frames ends the shown frame and the speed-up with its scene.
    engine.set_frames_per_shown_frame(2);
    ender.at_frame = 4;
    engine.step_shown_frame();
    EXPECT_EQ(engine.clock().frame, 4u);
    EXPECT_EQ(engine.scene().name(), "Next");
    EXPECT_EQ(engine.frames_per_shown_frame(), 1);

    auto& quitter = engine.replace_scene().create("Quitter").add<ShownFrameEnder>();
    quitter.quits = true;
    engine.set_frames_per_shown_frame(1);
    engine.step_shown_frame();  // activation
    engine.set_frames_per_shown_frame(2);
    quitter.at_frame = 6;
    engine.step_shown_frame();
    EXPECT_EQ(engine.clock().frame, 6u);
    EXPECT_TRUE(engine.quit_requested());
}

}  // namespace
// ---- fingertip margins ---------------------------------------------------------------------------

// A button smaller than a fingertip takes presses in a margin around it; the margin never takes
// a press that lands on a neighbouring button, and a veil under the buttons does not stop it.
TEST_F(FrameTest, SmallButtonsTakePressesInAFingertipMargin) {
    Scene& s = engine.replace_scene();
    auto make = [&](const char* name, Vec3 at, Vec3 size, bool button) -> GameObject& {
        GameObject& o = s.create(name);
        auto& w = o.add<Widget>();
        w.anchor = {0, 0, 0};
        w.pivot = {0, 0, 0};
        w.size = size;
        o.transform().position = at;
        if (button) o.add<Button>();
        return o;
    };
    GameObject& veil = make("Veil", {0, 0, 0}, {1920, 1080, 0}, false);
    veil.add<Image>().raycast_target = true;
    GameObject& low = make("Low", {100, 100, 0}, {300, 60, 0}, true);    // 60 tall
    GameObject& next = make("Next", {100, 170, 0}, {300, 60, 0}, true);  // 10 px below Low
    const struct {
        Vec2 at;
        float min;
        const GameObject* expected;
    } cases[] = {
        {{200, 130}, 0, &low},     // on the button
        {{200, 90}, 0, &veil},     // above it, no margin
        {{200, 90}, 132, &low},    // above it, inside its margin of (132 - 60) / 2
        {{200, 66}, 132, &low},    // 34 px above: still inside the 36-pixel margin
        {{200, 62}, 132, &veil},   // 38 px above: outside
        {{200, 165}, 132, &next},  // the gap: the later button's margin (both reach it)
        {{200, 150}, 132, &low},   // on Low, inside Next's margin: Low keeps it
        {{200, 200}, 132, &next},  // on Next, inside Low's margin
        {{80, 130}, 132, &veil},   // beside it: a button 300 wide needs no margin sideways
    };
    for (const auto& c : cases) {
        engine.set_min_touch_size(c.min);
        EXPECT_EQ(engine.widget_at(c.at), c.expected) << c.at.x << "," << c.at.y << " min " << c.min;
    }
    engine.set_min_touch_size(132);
    Engine::Rect r = engine.touch_rect(low);
    EXPECT_FLOAT_EQ(r.y, 64);
    EXPECT_FLOAT_EQ(r.h, 132);
    EXPECT_FLOAT_EQ(r.w, 300);
    engine.set_min_touch_size(0);
}
