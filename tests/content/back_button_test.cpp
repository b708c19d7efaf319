// The back button in a battle: pause, resume, and nothing while an end menu holds the battle.
#include "content/back_button.h"

#include <gtest/gtest.h>

#include "battle/flow/pause_menu.h"

namespace {

// Builds a bare battle scene by hand: one PauseMenu with its six panels wired and hidden, so a
// test can tell from a panel's active flag what a back press did.
struct BackButtonTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    game::PauseMenu* menu = nullptr;
    host::GameObject* pause_panel = nullptr;
    host::GameObject* victory_panel = nullptr;

    void SetUp() override {
        host::Scene& s = engine.replace_scene("Battle", 3);
        host::GameObject& button = s.create("PauseButton");
        menu = &button.add<game::PauseMenu>();
        pause_panel = &s.create("PausePanel");
        victory_panel = &s.create("VictoryPanel");
        for (host::GameObject* p : {pause_panel, victory_panel}) p->set_active(false);
        menu->PauseMenuUI = pause_panel;
        menu->EndmenuUI = victory_panel;
        for (const char* name : {"Options", "Tutorial", "Defeat", "TutorialHint"}) {
            host::GameObject& o = s.create(name);
            o.set_active(false);
        }
        // These four were just switched off, so the lookup must be one that also returns inactive
        // objects.
        menu->OptionMenu = s.find_any("Options");
        menu->ToturialMenuUI = s.find_any("Tutorial");
        menu->BadEndMenuUI = s.find_any("Defeat");
        menu->ToturialMenuUItest = s.find_any("TutorialHint");
        engine.step();
    }
};

// The same call toggles: the first press stops time at 0, the second restores 1.
TEST_F(BackButtonTest, PausesARunningBattleAndResumesIt) {
    content::back_out(engine);
    EXPECT_TRUE(pause_panel->active_self());
    EXPECT_EQ(engine.time_scale(), 0.0f);
    content::back_out(engine);
    EXPECT_FALSE(pause_panel->active_self());
    EXPECT_EQ(engine.time_scale(), 1.0f);
}

TEST_F(BackButtonTest, LeavesTheVictoryMenuAlone) {
    engine.call_operation(menu->object(), "PauseMenu.Ending");
    // Without this check the test could pass with no end menu open.
    ASSERT_TRUE(victory_panel->active_self());
    content::back_out(engine);
    EXPECT_FALSE(pause_panel->active_self());
    EXPECT_TRUE(victory_panel->active_self());
    // Time staying at 0 shows that the press did not resume the battle behind the menu.
    EXPECT_EQ(engine.time_scale(), 0.0f);
}

TEST_F(BackButtonTest, DoesNothingOutsideABattle) {
    // The fixture's pointers belong to the replaced scene, so only the engine is checked from
    // here.
    engine.replace_scene("Hub", 1);
    content::back_out(engine);
    EXPECT_EQ(engine.time_scale(), 1.0f);
}

}  // namespace
