// Tests of the stage map: which stage buttons open, which one is red, and the way back to the hub.
#include "meta/no_stage.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "host/engine.h"
#include "host/widgets.h"
#include "meta/go_to_team_selected.h"
#include "state/loading.h"

namespace {

// The tests build a map of six stage buttons, let the controller's first frame read the saved
// frontier, and check which buttons it opened and which one it tinted. The UnlockedStage key must
// therefore be stored before a StageMap is constructed. Every button starts in this grey, so a
// tint the controller did not touch can be told from its red. Other tests press buttons or touch
// the map and follow the change of scene.
const host::Color kGrey{128, 128, 128, 255};
const host::Color kRed{255, 0, 0, 255};

// Builds the scene and runs its first frame in the constructor, so the buttons already have their
// final state when a test gets the object. It keeps plain pointers into the scene, which are of no
// use once another scene has replaced it.
struct StageMap {
    host::Engine& engine;
    std::array<host::GameObject*, 6> buttons{};
    host::GameObject* map = nullptr;

    explicit StageMap(host::Engine& e) : engine(e) {
        host::Scene& s = e.replace_scene("StageMap", 4);
        map = &s.create("StageMap");
        auto& controller = map->add<game::NoStage>();
        for (int i = 0; i < 6; ++i) {
            buttons[i] = &s.create("StageButton" + std::to_string(i + 1));
            buttons[i]->add<host::Widget>();
            buttons[i]->add<host::Image>().color = kGrey;
            buttons[i]->add<game::GoToTeamSelected>().NumberStage = i + 1;
            // The order matters: the entry at index i must be the button of stage i + 1, since the
            // controller works through this list by position.
            controller.Stage.emplace_back(buttons[i]);
        }
        e.step();
    }
    // Takes the stage number counted from 1, so stage 1 is buttons[0]; tint() does the same.
    bool open(int stage) const { return buttons[stage - 1]->get<game::GoToTeamSelected>()->CanGoThisStage; }
    host::Color tint(int stage) const { return buttons[stage - 1]->get<host::Image>()->color; }
};

struct NoStageTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    void SetUp() override {
        engine.add_scene(5, "Loading", [](host::Scene&) {});
        engine.add_scene(-1, "Teamselected", [](host::Scene&) {});
    }
};

TEST_F(NoStageTest, OpensTheStagesUpToTheFrontierAndTintsTheNewestRed) {
    struct Case {
        std::optional<int> unlocked;  // nullopt: the key is absent
        int open_up_to;
        int red;  // 0: none
    };
    // Values below 1 still open stage 1 and tint it red. A 7, one past the last stage, falls back
    // to stage 1 alone with no tint, so it does not behave like 6.
    const Case cases[] = {
        {std::nullopt, 1, 1}, {0, 1, 1}, {1, 1, 1}, {2, 2, 2}, {4, 4, 4}, {6, 6, 6}, {7, 1, 0}, {-3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "UnlockedStage " << (c.unlocked ? std::to_string(*c.unlocked) : "absent"));
        storage.delete_all();
        if (c.unlocked) storage.set_int("UnlockedStage", *c.unlocked);
        StageMap m(engine);
        // The field keeps the saved number as it is: -3 stays -3 even though stage 1 is opened for
        // it.
        EXPECT_EQ(m.map->get<game::NoStage>()->Unlocked, c.unlocked.value_or(0));
        for (int stage = 1; stage <= 6; ++stage) {
            EXPECT_EQ(m.open(stage), stage <= c.open_up_to) << "stage " << stage;
            EXPECT_EQ(m.tint(stage), stage == c.red ? kRed : kGrey) << "stage " << stage;
        }
    }
}

TEST_F(NoStageTest, OnlyOpenStagesCanBePressed) {
    storage.set_int("UnlockedStage", 4);
    StageMap m(engine);
    // Index 4 is stage 5, just past the frontier of 4; index 3 further down is stage 4, the last
    // open one.
    engine.queue_press(*m.buttons[4]);
    engine.step();
    EXPECT_EQ(engine.scene().name(), "StageMap");
    EXPECT_FALSE(storage.lookup("NumberOfStage"));
    engine.queue_press(*m.buttons[3]);
    engine.step();
    EXPECT_EQ(engine.scene().name(), "Teamselected");
    EXPECT_EQ(storage.get_int("NumberOfStage"), 4);
}

TEST_F(NoStageTest, TouchingTheMapGoesBackToTheHubThroughTheLoadingScene) {
    // All six flags start opposite to the values expected below, so each must be set by the touch.
    game::Loading::SetFlags(engine.game(), false, true, true, true, true, true);
    StageMap m(engine);
    engine.queue_touch(*m.map);
    engine.step();
    EXPECT_EQ(engine.scene().index(), 5);
    EXPECT_TRUE(game::Loading::flags(engine.game()).FormMainMenu);
    EXPECT_FALSE(game::Loading::flags(engine.game()).FormTeamSelected);
    EXPECT_FALSE(game::Loading::flags(engine.game()).FormGamePlay);
    EXPECT_FALSE(game::Loading::flags(engine.game()).ToGuardianScene);
    EXPECT_FALSE(game::Loading::flags(engine.game()).ToGiftScene);
    EXPECT_FALSE(game::Loading::flags(engine.game()).ToSummonScene);
}

TEST_F(NoStageTest, TooFewButtonsForTheFrontierIsASetUpError) {
    storage.set_int("UnlockedStage", 5);
    host::Scene& s = engine.replace_scene("StageMap", 4);
    auto& controller = s.create("StageMap").add<game::NoStage>();
    host::GameObject& only = s.create("StageButton1");
    only.add<host::Image>();
    only.add<game::GoToTeamSelected>();
    controller.Stage.emplace_back(&only);
    engine.step();
    // Stages are opened from the first upwards, so the only button is already open when the list
    // runs out at stage 2. The shortage appears as a logged warning and the engine's step still
    // returns.
    EXPECT_TRUE(only.get<game::GoToTeamSelected>()->CanGoThisStage);
    EXPECT_FALSE(engine.log().warnings().empty());
}

}  // namespace
