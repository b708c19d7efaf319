// Tests of the title menu's new game item: it erases the whole saved game state and opens the
// story scene; End logs "ออก" and quits.
#include "menus/newgame.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace {

struct NewgameTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* item = nullptr;
    int story_builds = 0;

    void SetUp() override {
        engine.add_scene(game::scenes::kStory, "Story", [this](host::Scene&) { ++story_builds; });
        item = &engine.replace_scene("Title", game::scenes::kTitleMenu).create("NewGame");
        item->add<game::Newgame>();
        engine.step();
    }
};

TEST_F(NewgameTest, ErasesTheSavedStateAndLoadsTheStoryDirectly) {
    storage.set_int("No5", 2);
    storage.set_int("UnlockedStage", 6);
    storage.set_int("GetGold", 120);
    storage.set_text("Playernames", "อรุณ");
    storage.set_text("fireset2", "x");
    game::Loading::SetFlags(false, false, true, false, false, false);
    engine.queue_touch(*item);
    engine.step();
    EXPECT_EQ(engine.scene().index(), game::scenes::kStory);
    EXPECT_EQ(story_builds, 1);
    for (const char* key : {"No5", "UnlockedStage", "GetGold", "Playernames", "fireset2"})
        EXPECT_FALSE(storage.lookup(key)) << key;
    // No loading flags are written on this road.
    EXPECT_TRUE(game::Loading::FormGamePlay);
    game::Loading::SetFlags(false, false, false, false, false, false);
}

TEST_F(NewgameTest, EndLogsThenQuits) {
    EXPECT_FALSE(engine.quit_requested());
    ASSERT_TRUE(engine.call_operation(*item, "Newgame.End"));
    EXPECT_EQ(engine.log().game_lines(), (std::vector<std::string>{"ออก"}));
    EXPECT_TRUE(engine.quit_requested());
    EXPECT_EQ(story_builds, 0);
}

}  // namespace
