// Tests of the side pages' way back to the hub: it writes all six loading flags, whatever they
// held, and asks for the loading scene.
#include "state/back_to_hub.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace {

using game::Loading;

struct BackToHubTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* back = nullptr;

    void SetUp() override {
        engine.add_scene(game::scenes::kLoading, "Loading", [](host::Scene&) {});
        host::Scene& s = engine.replace_scene("Guardians", game::scenes::kGuardian);
        back = &s.create("BackButton");
        back->add<game::BackToHub>();
        engine.step();
    }
};

TEST_F(BackToHubTest, APressSetsOnlyTheHubFlagAndLoadsTheLoadingScene) {
    // Left over from the way here: the page's own flag, and more.
    Loading::SetFlags(engine.game(), false, true, true, true, true, true);
    engine.queue_press(*back);
    engine.step();
    EXPECT_TRUE(Loading::flags(engine.game()).FormMainMenu);
    EXPECT_FALSE(Loading::flags(engine.game()).FormTeamSelected);
    EXPECT_FALSE(Loading::flags(engine.game()).FormGamePlay);
    EXPECT_FALSE(Loading::flags(engine.game()).ToGuardianScene);
    EXPECT_FALSE(Loading::flags(engine.game()).ToGiftScene);
    EXPECT_FALSE(Loading::flags(engine.game()).ToSummonScene);
    EXPECT_EQ(engine.scene().index(), game::scenes::kLoading);
}

TEST_F(BackToHubTest, TheBackOperationDoesTheSame) {
    ASSERT_TRUE(engine.call_operation(*back, "BackToHub.Back"));
    EXPECT_TRUE(Loading::flags(engine.game()).FormMainMenu);
    engine.step();
    EXPECT_EQ(engine.scene().index(), game::scenes::kLoading);
}

}  // namespace
