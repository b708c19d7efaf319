// Tests of the stage buttons' look: the open picture once the map opens the stage, the locked one
// before; the tint is left alone.
#include "content/presentation/stage_node_look.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/widgets.h"
#include "meta/go_to_team_selected.h"

namespace {

TEST(StageNodeLook, ShowsWhetherItsStageIsOpen) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& s = engine.replace_scene("Map", 4);
    host::GameObject& b = s.create("StageButton2");
    b.add<host::Widget>();
    auto& image = b.add<host::Image>();
    image.color = {255, 0, 0, 255};
    auto& stage = b.add<game::GoToTeamSelected>();
    b.add<content::StageNodeLook>();
    engine.step();
    EXPECT_EQ(image.sprite.name, "stage_node_locked");
    stage.CanGoThisStage = true;
    engine.step();
    EXPECT_EQ(image.sprite.name, "stage_node");
    EXPECT_EQ(image.color, (host::Color{255, 0, 0, 255}));
}

}  // namespace
