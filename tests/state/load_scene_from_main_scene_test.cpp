// Tests of the hub's navigation buttons and the maintenance notice.
#include "state/load_scene_from_main_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/engine.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace {

using game::Loading;
using game::LoadSceneFromMainScene;

// Holds a hub scene whose buttons are driven by calling their operations by name, with no widget
// or press involved. The loading scene is registered with an empty builder, so a finished load
// shows only as a change of scene index.
struct HubButtonsTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* hub = nullptr;
    host::GameObject* notice = nullptr;

    void SetUp() override {
        engine.add_scene(game::scenes::kLoading, "Loading", [](host::Scene&) {});
        build_hub();
    }
    // Replaces the current scene and points hub and notice at the new scene's objects, so a test
    // can call it again after a load has left the hub.
    void build_hub() {
        host::Scene& s = engine.replace_scene("Hub", game::scenes::kHub);
        notice = &s.create("MaintainPic");
        notice->set_active(false);
        hub = &s.create("Hub");
        hub->add<LoadSceneFromMainScene>().MaintainPic = notice;
        engine.step();
    }

    // The order here is the column order of the case table below: Battle's true in third place is
    // FormGamePlay.
    std::array<bool, 6> flags() {
        const Loading::Flags& f = Loading::flags(engine.game());
        return {f.FormMainMenu,    f.FormTeamSelected, f.FormGamePlay,
                f.ToGuardianScene, f.ToGiftScene,      f.ToSummonScene};
    }
};

TEST_F(HubButtonsTest, EachButtonWritesAllSixFlagsAndLoadsTheLoadingScene) {
    struct Case {
        const char* op;
        std::array<bool, 6> flags;
    };
    const Case cases[] = {
        {"Guardian", {false, false, false, true, false, false}},
        {"Gift", {false, false, false, false, true, false}},
        {"Summon", {false, false, false, false, false, true}},
        {"Battle", {false, false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // The case before this one ended in the loading scene, so the hub has to be made again.
        build_hub();
        // An earlier caller's flags must not survive.
        Loading::SetFlags(engine.game(), true, true, true, true, true, true);
        ASSERT_TRUE(engine.call_operation(*hub, std::string("LoadSceneFromMainScene.") + c.op));
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(engine.scene().index(), game::scenes::kHub);  // the load waits for the end of the frame
        engine.step();
        EXPECT_EQ(engine.scene().index(), game::scenes::kLoading);
    }
}

TEST_F(HubButtonsTest, MaintainShowsTheNoticeForTwoSecondsOfRealTime) {
    engine.set_time_scale(0);  // real time runs on regardless
    engine.call_operation(*hub, "LoadSceneFromMainScene.Maintain");
    EXPECT_TRUE(notice->active_self());
    // At 60 steps a second this is 1.92 s, just short of the two seconds; the ten steps below
    // bring it to 2.08 s.
    for (int i = 0; i < 115; ++i) engine.step();
    EXPECT_TRUE(notice->active_self());
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_FALSE(notice->active_self());
    engine.set_time_scale(1);
}

TEST_F(HubButtonsTest, APressOneSecondLaterDoesNotKeepTheNoticeUp) {
    engine.call_operation(*hub, "LoadSceneFromMainScene.Maintain");
    for (int i = 0; i < 60; ++i) engine.step();
    engine.call_operation(*hub, "LoadSceneFromMainScene.Maintain");
    for (int i = 0; i < 65; ++i) engine.step();  // 2.08 s after the first press
    EXPECT_FALSE(notice->active_self());
    // Now 245 steps, about 4.08 s, after the first press and past the second press's own two
    // seconds, which end at 3 s.
    for (int i = 0; i < 120; ++i) engine.step();
    EXPECT_FALSE(notice->active_self());
}

}  // namespace
