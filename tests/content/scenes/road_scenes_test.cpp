// The scenes of the road between battles as built: each runs without a set-up error, the wiring
// the behaviours rely on holds, and no widget lies over the world objects of the team selection
// that the player has to touch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/presentation/pin_to_world.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/widgets.h"
#include "meta/choose_gift.h"
#include "meta/go_to_team_selected.h"
#include "meta/inventory_card.h"
#include "meta/no_stage.h"
#include "meta/panel_gift.h"
#include "meta/slot_card.h"
#include "meta/slot_card5.h"
#include "state/loading.h"

namespace {

struct RoadScenes : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    void SetUp() override { content::register_scenes(engine); }

    host::GameObject& named(const std::string& name) {
        host::GameObject* o = engine.scene().find_any(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    std::string warnings() {
        std::string all;
        for (const std::string& w : engine.log().warnings()) all += w + "\n";
        return all;
    }
};

TEST_F(RoadScenes, EveryRoadSceneRunsWithoutASetUpError) {
    for (int index : {1, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(engine.load_scene_now(index));
        for (int i = 0; i < 30; ++i) engine.step();
    }
    ASSERT_TRUE(engine.load_scene_now("Teamselected"));
    for (int i = 0; i < 30; ++i) engine.step();
    EXPECT_EQ(warnings(), "");
}

TEST_F(RoadScenes, TheTeamSelectionIsReachedByNameOnly) {
    EXPECT_FALSE(engine.has_scene(2));
    EXPECT_TRUE(engine.has_scene("Teamselected"));
}

TEST_F(RoadScenes, TheMapControllerHoldsTheStageButtonsInStageOrder) {
    ASSERT_TRUE(engine.load_scene_now(4));
    engine.step();
    auto& map = named("HubSign").require<game::NoStage>();
    ASSERT_EQ(map.Stage.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(map.Stage[i].object(), &named("StageButton" + std::to_string(i + 1)));
        EXPECT_EQ(map.Stage[i]->require<game::GoToTeamSelected>().NumberStage, i + 1);
        // The set-up colour of every button is not the newest stage's red.
        if (i > 0) {
            EXPECT_FALSE((map.Stage[i]->require<host::Image>().color == host::Color{255, 0, 0, 255}));
        }
    }
}

// The map's pictures are drawn by tools/gen_stage_map.py, which lays the road through the stage
// places on a map of its own scale: its places, scale and edges are the scene's, or the buttons
// would stand off the road and the pages off their windows.
TEST_F(RoadScenes, TheMapArtIsDrawnForTheScenesStagePlacesAndPages) {
    std::ifstream in(std::filesystem::path(RIFTLINE_TEST_DIR).parent_path() / "tools" / "gen_stage_map.py");
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(script, m, std::regex(R"(\nstages = \[(.*)\]\n)")));
    const std::string places = m[1];
    std::vector<host::Vec3> drawn;
    const std::regex pair(R"(\((-?[\d.]+), (-?[\d.]+)\))");
    for (std::sregex_iterator p(places.begin(), places.end(), pair), end; p != end; ++p)
        drawn.push_back({std::stof((*p)[1]), std::stof((*p)[2]), 0});
    ASSERT_TRUE(std::regex_search(script, m, std::regex(R"(\nS = ([\d.]+))")));
    const float scale = std::stof(m[1]);  // map pixels per world unit
    ASSERT_TRUE(std::regex_search(script, m, std::regex(R"(\(x \+ ([\d.]+)\) \* S, \(([\d.]+) - y\) \* S)")));
    const float left = -std::stof(m[1]), top = std::stof(m[2]);  // the map's edges in the world

    ASSERT_TRUE(engine.load_scene_now(4));
    engine.step();
    ASSERT_EQ(drawn.size(), 6u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const host::Vec3 at =
            named("StageButton" + std::to_string(i + 1)).require<content::PinToWorld>().world;
        EXPECT_NEAR(at.x, drawn[i].x, 1e-4) << "stage " << i + 1;
        EXPECT_NEAR(at.y, drawn[i].y, 1e-4) << "stage " << i + 1;
    }
    // Page N is the Nth 1600-pixel third of the 900-pixel-high map from the right, the view's height.
    for (int page = 1; page <= 3; ++page)
        EXPECT_NEAR(named("MapPage" + std::to_string(page)).position().x,
                    left + ((3 - page) * 1600 + 800) / scale, 0.01)
            << "page " << page;
    EXPECT_NEAR(engine.scene().camera.half_height, top, 0.01);
    EXPECT_NEAR(900 / scale / 2, top, 0.01);
}

TEST_F(RoadScenes, EveryInventoryCardKnowsTheSlotsEmptyPicture) {
    ASSERT_TRUE(engine.load_scene_now("Teamselected"));
    engine.step();
    const host::Picture empty = named("Slot1").require<game::SlotCard>().OriginPic;
    EXPECT_EQ(named("Slot5").require<game::SlotCard5>().OriginPic, empty);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        auto& card = named("Card" + std::to_string(n)).require<game::InventoryCard>();
        EXPECT_EQ(card.NoCard, n);
        EXPECT_EQ(card.OriginpiC, empty);
        ASSERT_EQ(card.Card.size(), 4u);
        EXPECT_EQ(card.Card[n - 1].object(), &named("Card" + std::to_string(n)));
    }
}

// Every touchable world object of the team selection, with the panel open and closed, has no
// widget over its centre that would take the tap, and a tap there reaches that very object.
TEST_F(RoadScenes, NoWidgetCoversTheGiftControls) {
    ASSERT_TRUE(engine.load_scene_now("Teamselected"));
    // Areas join the world in the frame after their behaviours' activation.
    engine.step();
    engine.step();
    auto check = [&](const std::string& name) {
        SCOPED_TRACE(name);
        host::GameObject& o = named(name);
        ASSERT_TRUE(o.active());
        const host::Vec2 at = engine.world_to_canvas(o.position());
        EXPECT_GE(at.x, 0);
        EXPECT_LE(at.x, host::Engine::kCanvasWidth);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.y, host::Engine::kCanvasHeight);
        host::GameObject* w = engine.widget_at(at);
        EXPECT_EQ(w, nullptr) << "covered by " << w->name();
        auto hits = engine.touchables_at(engine.canvas_to_world(at));
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front(), &o);
    };
    check("GiftSlot1");
    check("GiftSlot2");
    check("MapSign");
    named("GiftSlot1").require<game::ChooseGift>().GiftPanel->set_active(true);
    engine.step();
    engine.step();
    check("CloseGift");
    for (int n = 1; n <= 10; ++n) check("PanelGift" + std::to_string(n));
}

}  // namespace

namespace {

// The heading over the team slots says what to do while the team is empty, and names the team
// once a card is in it, and again when the team is emptied.
TEST_F(RoadScenes, TheTeamHeadingHintsWhileTheTeamIsEmpty) {
    ASSERT_TRUE(engine.load_scene_now("Teamselected"));
    engine.step();
    const auto heading = [&] { return named("SlotsHeading").require<host::Text>().text; };
    EXPECT_EQ(heading(), "Tap a card above to add it");
    engine.queue_press(named("Card4"));
    engine.step();
    engine.step();
    EXPECT_EQ(heading(), "Battle team");
    engine.queue_press(named("Slot1"));  // takes Alexis out again
    engine.step();
    engine.step();
    EXPECT_EQ(heading(), "Tap a card above to add it");
}

}  // namespace
