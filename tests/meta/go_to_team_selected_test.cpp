// Tests of a stage button: it records the chosen stage and opens the team selection directly.
#include "meta/go_to_team_selected.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/widgets.h"
#include "state/loading.h"

namespace {

// The fixture places one button for stage 3 on a stage map and registers the scenes a press might
// lead to. A press is queued and takes effect in the next step, after which the tests look at the
// stored stage number and at the scene now in place. CanGoThisStage decides whether the press does
// anything, and SetUp leaves it at its default, which the closed-stage test relies on.
struct GoToTeamSelectedTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* button = nullptr;
    void SetUp() override {
        engine.add_scene(5, "Loading", [](host::Scene&) {});
        engine.add_scene(-1, "Teamselected", [](host::Scene&) {});
        host::Scene& s = engine.replace_scene("StageMap", 4);
        button = &s.create("StageButton3");
        button->add<host::Widget>();
        button->add<game::GoToTeamSelected>().NumberStage = 3;
        engine.step();
    }
    game::GoToTeamSelected& stage() { return *button->get<game::GoToTeamSelected>(); }
};

TEST_F(GoToTeamSelectedTest, AnOpenStageIsRecordedAndTheTeamSelectionOpens) {
    // The mix of true and false shows up a reset in either direction, which flags all of one value
    // would not.
    game::Loading::SetFlags(engine.game(), false, true, false, true, false, true);
    stage().CanGoThisStage = true;
    engine.queue_press(*button);
    engine.step();
    EXPECT_EQ(storage.get_int("NumberOfStage"), 3);
    EXPECT_EQ(engine.scene().name(), "Teamselected");
    // The direct load leaves the loading flags as they were.
    EXPECT_FALSE(game::Loading::flags(engine.game()).FormMainMenu);
    EXPECT_TRUE(game::Loading::flags(engine.game()).FormTeamSelected);
    EXPECT_FALSE(game::Loading::flags(engine.game()).FormGamePlay);
    EXPECT_TRUE(game::Loading::flags(engine.game()).ToGuardianScene);
    EXPECT_FALSE(game::Loading::flags(engine.game()).ToGiftScene);
    EXPECT_TRUE(game::Loading::flags(engine.game()).ToSummonScene);
}

TEST_F(GoToTeamSelectedTest, AClosedStageDoesNothing) {
    // The stored 1 differs from the button's own 3, so a write by the closed button would be seen.
    storage.set_int("NumberOfStage", 1);
    engine.queue_press(*button);
    engine.step();
    EXPECT_EQ(storage.get_int("NumberOfStage"), 1);
    EXPECT_EQ(engine.scene().name(), "StageMap");
}

TEST_F(GoToTeamSelectedTest, StagenowChangesNothing) {
    // The stage is opened first, so the lack of any effect cannot be put down to a closed button.
    stage().CanGoThisStage = true;
    ASSERT_TRUE(engine.call_operation(*button, "GoToTeamSelected.Stagenow"));
    engine.step();
    EXPECT_FALSE(storage.lookup("NumberOfStage"));
    EXPECT_EQ(engine.scene().name(), "StageMap");
}

}  // namespace
