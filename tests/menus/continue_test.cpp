// Tests of the title menu's continue item: it goes to the hub through the loading scene.
#include "menus/continue.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace {

TEST(ContinueTest, SetsOnlyFormMainMenuAndLoadsTheLoadingScene) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    int loading_builds = 0;
    // The builder counts its runs, so the test can tell one load from a repeated one, which the
    // scene index alone would not show.
    engine.add_scene(game::scenes::kLoading, "Loading", [&](host::Scene&) { ++loading_builds; });
    host::GameObject& item = engine.replace_scene("Title", game::scenes::kTitleMenu).create("Continue");
    item.add<game::Continue>();
    storage.set_int("UnlockedStage", 4);
    // The starting flags are the reverse of the expected ones: the first is false and the other
    // five are true. An item that set FormMainMenu without clearing the rest would fail the checks
    // below.
    game::Loading::SetFlags(engine.game(), false, true, true, true, true,
                            true);  // left over from an earlier road
    engine.step();
    // The touch is only queued here; the next step delivers it and also completes the scene
    // change.
    engine.queue_touch(item);
    engine.step();
    EXPECT_EQ(engine.scene().index(), game::scenes::kLoading);
    EXPECT_EQ(loading_builds, 1);
    EXPECT_TRUE(game::Loading::flags(engine.game()).FormMainMenu);
    EXPECT_FALSE(game::Loading::flags(engine.game()).FormTeamSelected);
    EXPECT_FALSE(game::Loading::flags(engine.game()).FormGamePlay);
    EXPECT_FALSE(game::Loading::flags(engine.game()).ToGuardianScene);
    EXPECT_FALSE(game::Loading::flags(engine.game()).ToGiftScene);
    EXPECT_FALSE(game::Loading::flags(engine.game()).ToSummonScene);
    EXPECT_EQ(storage.get_int("UnlockedStage"), 4);
}

}  // namespace
