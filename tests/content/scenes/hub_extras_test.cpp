// The hub's extras as built: the saved name on the name plate, a monkey that a real tap reaches,
// and the options board with its way back to the title menu.
#include <gtest/gtest.h>

#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/widgets.h"

namespace {

struct HubExtras : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    void enter() {
        content::register_scenes(engine);
        ASSERT_TRUE(engine.load_scene_now(1));
        engine.step();
        engine.step();  // the monkey's area joins the world after its activation
    }
    host::Scene& scene() { return engine.scene(); }
};

TEST_F(HubExtras, TheNamePlateShowsTheSavedNameAsTyped) {
    storage.set_text("Playernames", "  สมชาย ");
    enter();
    EXPECT_EQ(scene().find("PlayerNameText")->require<host::Text>().text, "  สมชาย ");
}

TEST_F(HubExtras, ATapOnTheMonkeyGivesOneGoldAndOneCrystalAndHidesIt) {
    storage.set_int("GetGold", 12);
    storage.set_int("GetCrystal", 4);
    enter();
    host::GameObject* monkey = scene().find("Monkey");
    ASSERT_NE(monkey, nullptr);
    const host::Vec2 at = engine.world_to_canvas(monkey->position());
    EXPECT_EQ(engine.widget_at(at), nullptr) << "a widget covers the monkey";
    engine.queue_tap(at);
    engine.step();
    EXPECT_EQ(storage.get_int("GetGold"), 13);
    EXPECT_EQ(storage.get_int("GetCrystal"), 5);
    EXPECT_EQ(scene().find("Monkey"), nullptr);
}

TEST_F(HubExtras, TheOptionsBoardOpensClosesAndLeadsToTheTitleMenu) {
    enter();
    engine.queue_press(*scene().find("OptionsButton"));
    engine.step();
    ASSERT_NE(scene().find("OptionMenu"), nullptr);
    // The veil takes taps meant for the hub's buttons while the board is open.
    host::GameObject* battle = scene().find("BattleButton");
    ASSERT_NE(battle, nullptr);
    const host::Engine::Rect r = engine.widget_rect(*battle);
    EXPECT_EQ(engine.widget_at({r.x + r.w / 2, r.y + r.h / 2}), scene().find("OptionMenu"));

    engine.queue_press(*scene().find("OptionsBackButton"));
    engine.step();
    EXPECT_EQ(scene().find("OptionMenu"), nullptr);

    engine.queue_press(*scene().find("OptionsButton"));
    engine.step();
    engine.queue_press(*scene().find("TitleMenuButton"));
    engine.step();
    EXPECT_EQ(scene().index(), 0);
}

}  // namespace
