// Tests of the loading scene: which flag decides, when it forwards, and that it waits on game time.
#include "state/loading.h"

#include <gtest/gtest.h>

#include <map>

#include "host/engine.h"
#include "state/scene_ids.h"

namespace {

using game::Loading;

// Runs the real Loading component in an engine whose other scenes are stubs that only count their
// builds. GoogleTest makes a new fixture for each test, so flags and counts never carry over from
// one test to the next.
struct LoadingTest : ::testing::Test {
    host::MemoryStorage storage;
    // Members are initialised in order of declaration, so storage has to stay above the engine
    // that takes it.
    host::Engine engine{storage};
    std::map<int, int> builds;  // scene index -> times built

    void SetUp() override {
        engine.add_scene(game::scenes::kLoading, "Loading", [this](host::Scene& s) {
            ++builds[game::scenes::kLoading];
            s.create("Loading").add<Loading>();
        });
        // The builder runs long after this loop has ended, so i is captured by value. Indices 0, 9
        // and 10 are no flag's destination in the table below.
        for (int i : {0, 1, 3, 4, 6, 7, 8, 9, 10})
            engine.add_scene(i, "Scene" + std::to_string(i), [this, i](host::Scene&) { ++builds[i]; });
    }

    void run_seconds(double seconds) {
        // Sixty steps make a second. Adding 0.5 rounds to the nearest frame, as the cast alone
        // would drop a frame if a product landed just under a whole number: 3.9 gives 234.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) engine.step();
    }
    int current() { return engine.scene().index(); }
};

struct FlagCase {
    // In the order of the arguments of SetFlags; among the flags that are true, the lowest
    // position decides.
    bool flags[6];
    int destination;
};

TEST_F(LoadingTest, ForwardsToTheFirstTrueFlagAfterFourSecondsOfGameTime) {
    const FlagCase cases[] = {
        {{true, false, false, false, false, false}, 1},
        {{false, true, false, false, false, false}, 3},
        {{false, false, true, false, false, false}, 4},
        {{false, false, false, true, false, false}, 6},
        {{false, false, false, false, true, false}, 7},
        {{false, false, false, false, false, true}, 8},
        // Two flags: the one of higher priority decides.
        {{true, false, true, false, false, false}, 1},
        {{false, true, true, false, false, false}, 3},
        {{false, false, false, true, false, true}, 6},
        {{false, false, true, false, true, false}, 4},
        {{true, true, true, true, true, true}, 1},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "destination " << c.destination);
        // The rows share one engine and several lead to scene 1, so counts left from an earlier
        // row would break the check for a single build.
        builds.clear();
        Loading::SetFlags(engine.game(), c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.flags[4],
                          c.flags[5]);
        ASSERT_TRUE(engine.load_scene_now(game::scenes::kLoading));
        // 234 frames stop short of the four seconds, which are 240; the 12 below pass them.
        run_seconds(3.9);
        EXPECT_EQ(current(), game::scenes::kLoading);
        // Named ahead, so that the platform can make its pictures while the loading scene shows.
        EXPECT_EQ(engine.expected_scene(), c.destination);
        run_seconds(0.2);
        EXPECT_EQ(current(), c.destination);
        EXPECT_FALSE(engine.expected_scene()) << "forgotten at the load";
        // Longer than one whole wait, so a second load from a wait still pending would show in the
        // count.
        run_seconds(5);
        // Loaded once, although a wait was started in every frame of the loading scene.
        EXPECT_EQ(builds[c.destination], 1);
    }
}

TEST_F(LoadingTest, StandsStillWhileTheTimeScaleIsZero) {
    Loading::SetFlags(engine.game(), false, false, true, false, false, false);
    engine.set_time_scale(0);
    engine.load_scene_now(game::scenes::kLoading);
    // These 600 frames add no game time, so the full four seconds are still to come once the scale
    // is 1.
    run_seconds(10);
    EXPECT_EQ(current(), game::scenes::kLoading);
    engine.set_time_scale(1);
    run_seconds(3.9);
    EXPECT_EQ(current(), game::scenes::kLoading);
    run_seconds(0.2);
    EXPECT_EQ(current(), game::scenes::kStageMap);
}

TEST_F(LoadingTest, HalfSpeedDoublesTheWait) {
    Loading::SetFlags(engine.game(), true, false, false, false, false, false);
    engine.set_time_scale(0.5f);
    engine.load_scene_now(game::scenes::kLoading);
    // At half speed 7.9 s is 3.95 s of game time, and the next 0.2 s brings it to 4.05.
    run_seconds(7.9);
    EXPECT_EQ(current(), game::scenes::kLoading);
    run_seconds(0.2);
    EXPECT_EQ(current(), game::scenes::kHub);
    engine.set_time_scale(1);
}

TEST_F(LoadingTest, NoFlagMeansNoLoad) {
    engine.load_scene_now(game::scenes::kLoading);
    run_seconds(10);
    EXPECT_EQ(current(), game::scenes::kLoading);
    // A key appears only when a scene is built, so one entry means that nothing but the loading
    // scene was.
    EXPECT_EQ(builds.size(), 1u);
}

TEST_F(LoadingTest, TheFlagsOutliveTheSceneLoadAndAreNotCleared) {
    Loading::SetFlags(engine.game(), false, true, false, false, false, true);
    engine.load_scene_now(game::scenes::kLoading);
    run_seconds(4.1);
    ASSERT_EQ(current(), game::scenes::kBattle);
    // Read after the destination has replaced the loading scene: both flags set above are still
    // true, including the one that lost.
    EXPECT_FALSE(Loading::flags(engine.game()).FormMainMenu);
    EXPECT_TRUE(Loading::flags(engine.game()).FormTeamSelected);
    EXPECT_FALSE(Loading::flags(engine.game()).FormGamePlay);
    EXPECT_FALSE(Loading::flags(engine.game()).ToGuardianScene);
    EXPECT_FALSE(Loading::flags(engine.game()).ToGiftScene);
    EXPECT_TRUE(Loading::flags(engine.game()).ToSummonScene);
}

}  // namespace
