// Tests of the hub's options buttons and the way back to the title menu.
#include "menus/option_main_scene.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace {

TEST(OptionMainSceneTest, ShowsHidesAndGoesToTheTitleMenuDirectly) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    int title_builds = 0;
    engine.add_scene(game::scenes::kTitleMenu, "Title", [&](host::Scene&) { ++title_builds; });
    host::Scene& s = engine.replace_scene("Hub", game::scenes::kHub);
    host::GameObject& object = s.create("OptionMainScene");
    host::GameObject& panel = s.create("OptionMenu");
    // The panel starts hidden, so finding it active afterwards shows that the operation did it.
    panel.set_active(false);
    object.add<game::OptionMainScene>().OptionMenu = &panel;
    engine.step();
    // Operations are called by name and act at once: the panel is checked with no step in between.
    // The assertion ends the test if the call reports failure.
    ASSERT_TRUE(engine.call_operation(object, "OptionMainScene.OptionInMainScene"));
    EXPECT_TRUE(panel.active_self());
    ASSERT_TRUE(engine.call_operation(object, "OptionMainScene.Back"));
    EXPECT_FALSE(panel.active_self());
    // FormGamePlay is set beforehand so that the final check can notice any rewriting of the
    // flags.
    game::Loading::SetFlags(engine.game(), false, false, true, false, false, false);
    ASSERT_TRUE(engine.call_operation(object, "OptionMainScene.Gotomainmenu"));
    // Unlike the panel changes, the requested scene is checked only after a step has run.
    engine.step();
    EXPECT_EQ(engine.scene().index(), game::scenes::kTitleMenu);
    EXPECT_EQ(title_builds, 1);
    EXPECT_TRUE(game::Loading::flags(engine.game()).FormGamePlay);  // no flags written on a direct load
}

}  // namespace
