// Tests of the class-level values: each engine has its own, at their defaults in a new engine, and
// they stay through scene loads.
#include "host/class_values.h"

#include <gtest/gtest.h>

#include <string>

#include "host/engine.h"

namespace {

// Asks for values by their type through class_values, writes through the reference it returns, and
// asks again to see who shares them.
struct Flags {
    bool open = false;
    int visits = 0;
};
struct Names {
    std::string last;
};

TEST(ClassValues, EachEngineKeepsItsOwnStartingFromTheDefaults) {
    host::MemoryStorage store_a, store_b;
    host::Engine a(store_a);
    a.game().class_values<Flags>() = {true, 3};
    a.game().class_values<Names>().last = "Mira";
    // Built after the first engine's values were changed, so values shared between engines would
    // show up here in place of the defaults.
    host::Engine b(store_b);
    EXPECT_FALSE(b.game().class_values<Flags>().open);
    EXPECT_EQ(b.game().class_values<Flags>().visits, 0);
    EXPECT_EQ(b.game().class_values<Names>().last, "");
    b.game().class_values<Flags>().visits = 7;
    EXPECT_TRUE(a.game().class_values<Flags>().open);
    EXPECT_EQ(a.game().class_values<Flags>().visits, 3);
    EXPECT_EQ(a.game().class_values<Names>().last, "Mira");
}

TEST(ClassValues, OutliveSceneLoads) {
    host::MemoryStorage store;
    host::Engine engine(store);
    engine.add_scene(0, "First", [](host::Scene& s) { s.game().class_values<Flags>().visits += 1; });
    engine.add_scene(1, "Second", [](host::Scene& s) { s.game().class_values<Flags>().visits += 10; });
    // Taken before the first load, so the address check below notices values that were remade on
    // the way.
    Flags& flags = engine.game().class_values<Flags>();
    ASSERT_TRUE(engine.load_scene_now(0));
    ASSERT_TRUE(engine.load_scene_now(1));
    engine.step();
    EXPECT_EQ(&engine.game().class_values<Flags>(), &flags) << "the same values, wherever asked";
    // First adds 1 and Second adds 10; values reset between the loads would give 10.
    EXPECT_EQ(flags.visits, 11);
}

}  // namespace
