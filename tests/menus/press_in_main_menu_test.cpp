// Tests of the title menu's reveal: a held touch hides the prompt and shows the items (go5 aside),
// releasing does not undo it, and the touch that reveals does not also choose an item.
#include "menus/press_in_main_menu.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/physics.h"
#include "menus/newgame.h"
#include "state/scene_ids.h"

namespace {

struct PressInMainMenuTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* go[7] = {};
    int story_builds = 0;

    void SetUp() override {
        engine.add_scene(game::scenes::kStory, "Story", [this](host::Scene&) { ++story_builds; });
        host::Scene& s = engine.replace_scene("Title", game::scenes::kTitleMenu);
        auto& reveal = s.create("แตะ script").add<game::PressInMainMenu>();
        for (int i = 1; i <= 6; ++i) {
            go[i] = &s.create("item" + std::to_string(i));
            go[i]->set_active(i == 1);
        }
        // The new game item: a touchable object at the world's origin.
        go[2]->set_name("NewGame");
        go[2]->add<host::Area>().size = {2, 2, 0};
        go[2]->add<game::Newgame>();
        reveal.go1 = go[1];
        reveal.go2 = go[2];
        reveal.go3 = go[3];
        reveal.go4 = go[4];
        reveal.go5 = go[5];
        reveal.go6 = go[6];
    }
    void TearDown() override { engine.set_primary_touch_held(false); }
    std::vector<bool> shown() const {
        std::vector<bool> v;
        for (int i = 1; i <= 6; ++i) v.push_back(go[i]->active_self());
        return v;
    }
};

TEST_F(PressInMainMenuTest, AHeldTouchRevealsTheItemsButNotGo5AndReleaseKeepsThem) {
    for (int frame = 0; frame < 5; ++frame) engine.step();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false, false}));
    engine.set_primary_touch_held(true);
    engine.step();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true, false, true}));
    engine.set_primary_touch_held(false);
    for (int frame = 0; frame < 5; ++frame) engine.step();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true, false, true}));
}

TEST_F(PressInMainMenuTest, TheRevealingTouchDoesNotChooseAnItemASecondTouchDoes) {
    storage.set_int("UnlockedStage", 3);
    const host::Vec2 item = engine.world_to_canvas({0, 0, 0});
    engine.step();
    engine.set_primary_touch_held(true);
    engine.queue_tap(item);
    engine.step();
    EXPECT_TRUE(go[2]->active_self());
    EXPECT_EQ(storage.get_int("UnlockedStage"), 3);
    EXPECT_EQ(story_builds, 0);
    engine.set_primary_touch_held(false);
    for (int frame = 0; frame < 3; ++frame) engine.step();  // the shown item takes part in taps
    engine.queue_tap(item);
    engine.step();
    EXPECT_EQ(story_builds, 1);
    EXPECT_FALSE(storage.lookup("UnlockedStage"));
}

}  // namespace
