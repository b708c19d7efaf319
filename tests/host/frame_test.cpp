// Tests of the frame loop: order of steps, deferred removal, clocks, routines, set-up errors.
#include <gtest/gtest.h>

#include "host/behaviour.h"
#include "host/engine.h"

namespace {

using namespace host;

std::vector<std::string>* g_trace = nullptr;

class Tracer final : public Behaviour {
public:
    std::string label;
    void activate() override { g_trace->push_back(label + ".activate"); }
    void update() override { g_trace->push_back(label + ".update"); }
};
HOST_FIELDS(Tracer, label);

struct FrameTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
};

TEST_F(FrameTest, ActivationRunsOnceBeforeTheFirstUpdate) {
    Scene& s = engine.replace_scene();
    s.create("a").add<Tracer>().label = "a";
    engine.step();
    engine.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.activate", "a.update", "a.update"}));
}

TEST_F(FrameTest, AnInactiveObjectIsActivatedWhenShown) {
    Scene& s = engine.replace_scene();
    GameObject& o = s.create("a");
    o.add<Tracer>().label = "a";
    o.set_active(false);
    engine.step();
    EXPECT_TRUE(trace.empty());
    o.set_active(true);
    engine.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.activate", "a.update"}));
}

}  // namespace
