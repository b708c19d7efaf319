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
    game::Loading::SetFlags(engine.game(), false, false, true, false, false, false);
    engine.queue_touch(*item);
    engine.step();
    EXPECT_EQ(engine.scene().index(), game::scenes::kStory);
    EXPECT_EQ(story_builds, 1);
    for (const char* key : {"No5", "UnlockedStage", "GetGold", "Playernames", "fireset2"})
        EXPECT_FALSE(storage.lookup(key)) << key;
    // No loading flags are written on this road.
    EXPECT_TRUE(game::Loading::flags(engine.game()).FormGamePlay);
}

TEST_F(NewgameTest, EndLogsThenQuits) {
    EXPECT_FALSE(engine.quit_requested());
    ASSERT_TRUE(engine.call_operation(*item, "Newgame.End"));
    EXPECT_EQ(engine.log().game_lines(), (std::vector<std::string>{"ออก"}));
    EXPECT_TRUE(engine.quit_requested());
    EXPECT_EQ(story_builds, 0);
}

// With a confirmation panel: a save with progress asks first; an empty one starts at once.
struct StartOverTest : NewgameTest {
    host::GameObject* panel = nullptr;
    void SetUp() override {
        NewgameTest::SetUp();
        panel = &engine.scene().create("StartOverPanel");
        panel->set_active(false);
        item->require<game::Newgame>().StartOverPanel = *panel;
    }
    void touch() {
        engine.queue_touch(*item);
        engine.step();
    }
};

struct Progress {
    const char* key;
    int32_t number;
    const char* text;
};

class StartOverAsks : public StartOverTest, public ::testing::WithParamInterface<Progress> {};

TEST_P(StartOverAsks, ASaveWithProgressIsKeptUntilYes) {
    const Progress& p = GetParam();
    p.text ? storage.set_text(p.key, p.text) : storage.set_int(p.key, p.number);
    storage.set_int("No5", 3);
    touch();
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(story_builds, 0);
    EXPECT_TRUE(storage.lookup(p.key)) << "nothing is erased by the question";

    ASSERT_TRUE(engine.call_operation(*item, "Newgame.KeepSave"));
    engine.step();
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(story_builds, 0);
    EXPECT_TRUE(storage.lookup(p.key));
    EXPECT_EQ(storage.get_int("No5"), 3);

    touch();
    ASSERT_TRUE(panel->active_self());
    ASSERT_TRUE(engine.call_operation(*item, "Newgame.StartOver"));
    engine.step();
    EXPECT_EQ(story_builds, 1);
    EXPECT_FALSE(storage.lookup(p.key));
    EXPECT_FALSE(storage.lookup("No5"));
}

INSTANTIATE_TEST_SUITE_P(Saves, StartOverAsks,
                         ::testing::Values(Progress{"Playernames", 0, "อรุณ"}, Progress{"Playernames", 0, " "},
                                           Progress{"UnlockedStage", 2, nullptr},
                                           Progress{"UnlockedStage", 6, nullptr},
                                           Progress{"GetGold", 1, nullptr},
                                           Progress{"GetCrystal", 5, nullptr},
                                           // every coin spent on a Guardian's level
                                           Progress{"Level3", 2, nullptr}));

TEST_F(StartOverTest, ASaveWithoutProgressStartsAtOnce) {
    // An empty name, stage 1 alone open, no coins, a team left from a battle: nothing a player
    // would miss.
    storage.set_text("Playernames", "");
    storage.set_int("UnlockedStage", 1);
    storage.set_int("GetGold", 0);
    storage.set_int("Level2", 1);  // level 1, the level every Guardian starts at
    storage.set_int("No1", 2);
    touch();
    // The story is loaded at once (the title scene, question and all, is gone with it).
    EXPECT_EQ(engine.scene().index(), game::scenes::kStory);
    EXPECT_EQ(story_builds, 1);
    EXPECT_FALSE(storage.lookup("No1"));
}

}  // namespace
