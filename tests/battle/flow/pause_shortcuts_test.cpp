// Escape and the player leaving the window, in a battle: pause, resume, and nothing while the
// dialogue, a pause or an end menu holds the battle.
#include "battle/flow/pause_shortcuts.h"

#include <gtest/gtest.h>

#include "battle/flow/pause_menu.h"
#include "host/engine.h"
#include "host/widgets.h"

namespace {

// Checks how Escape, Back and a focus change open or close the pause menu of a battle. The fixture
// builds a battle scene whose pause button carries both the menu and the shortcuts, with the
// panels switched off. A test queues an input, steps one frame, then reads the pause panel, the
// GameIsPause flag and the engine's time scale, which together show whether the battle is paused.
// The parameterized suite first puts the battle into a held state and then expects the same inputs
// to change nothing.
struct PauseShortcutsTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    game::PauseMenu* menu = nullptr;
    host::GameObject* pause_panel = nullptr;
    host::GameObject* victory_panel = nullptr;
    host::GameObject* defeat_panel = nullptr;

    void SetUp() override {
        engine.set_time_scale(1);
        host::Scene& s = engine.replace_scene("Battle", 3);
        host::GameObject& button = s.create("PauseButton");
        button.add<host::Widget>();
        menu = &button.add<game::PauseMenu>();
        button.add<host::Button>().bind(button, "PauseMenu.Pause");
        button.add<game::PauseShortcuts>();
        pause_panel = &s.create("PausePanel");
        victory_panel = &s.create("VictoryPanel");
        defeat_panel = &s.create("DefeatPanel");
        menu->PauseMenuUI = pause_panel;
        menu->EndmenuUI = victory_panel;
        menu->BadEndMenuUI = defeat_panel;
        for (const char* name : {"Options", "Tutorial", "TutorialHint"}) s.create(name);
        menu->OptionMenu = s.find_any("Options");
        menu->ToturialMenuUI = s.find_any("Tutorial");
        menu->ToturialMenuUItest = s.find_any("TutorialHint");
        // Hiding the panels before the first step lets a test read an open panel as the result of
        // its own input.
        for (const char* name :
             {"PausePanel", "VictoryPanel", "DefeatPanel", "Options", "Tutorial", "TutorialHint"})
            s.find_any(name)->set_active(false);
        engine.step();
    }
    // The key is queued before the step, so that same frame handles it and the caller can assert
    // straight after.
    void key(host::Key k) {
        engine.queue_key(k);
        engine.step();
    }
    void focus(bool on) {
        engine.queue_focus(on);
        engine.step();
    }
};

TEST_F(PauseShortcutsTest, EscapeAndTheBackButtonPauseARunningBattleAndResumeIt) {
    // Both keys run in one battle, so the second pass also relies on the first having left the
    // time scale at 1 and the panel closed.
    for (host::Key k : {host::Key::Escape, host::Key::Back}) {
        key(k);
        EXPECT_TRUE(pause_panel->active_self());
        EXPECT_TRUE(menu->GameIsPause);
        EXPECT_EQ(engine.time_scale(), 0.0f);
        key(k);
        EXPECT_FALSE(pause_panel->active_self());
        EXPECT_FALSE(menu->GameIsPause);
        EXPECT_EQ(engine.time_scale(), 1.0f);
    }
    key(host::Key::Return);
    EXPECT_FALSE(pause_panel->active_self()) << "Return is not a way into the pause menu";
}

TEST_F(PauseShortcutsTest, LosingFocusPausesARunningBattleAndRegainingItLeavesThePauseOpen) {
    focus(false);
    EXPECT_TRUE(pause_panel->active_self());
    EXPECT_EQ(engine.time_scale(), 0.0f);
    focus(true);
    EXPECT_TRUE(pause_panel->active_self()) << "the player comes back to the pause menu";
    EXPECT_EQ(engine.time_scale(), 0.0f);
    focus(false);  // a second loss while paused changes nothing
    EXPECT_TRUE(pause_panel->active_self());
    EXPECT_TRUE(menu->GameIsPause);
}

// Each state in which neither Escape nor leaving the window may open the pause menu.
struct Held {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* what;
    // A plain function pointer, so the lambdas given here cannot capture; they reach the battle
    // through the fixture argument.
    void (*enter)(PauseShortcutsTest&);
};

class PauseShortcutsHeld : public PauseShortcutsTest, public ::testing::WithParamInterface<Held> {};

TEST_P(PauseShortcutsHeld, NeitherEscapeNorFocusLossOpensThePauseMenu) {
    GetParam().enter(*this);
    // The scale and the end panels are read after entering the state, since the states differ in
    // what they set; the test asks for no further change.
    const float scale = engine.time_scale();
    const bool victory = victory_panel->active_self(), defeat = defeat_panel->active_self();
    // An open pause survives a focus loss, so a panel wrongly opened by Escape would still be
    // visible at the checks below.
    key(host::Key::Escape);
    focus(false);
    EXPECT_FALSE(pause_panel->active_self());
    EXPECT_EQ(engine.time_scale(), scale);
    EXPECT_EQ(victory_panel->active_self(), victory);
    EXPECT_EQ(defeat_panel->active_self(), defeat);
}

INSTANTIATE_TEST_SUITE_P(
    States, PauseShortcutsHeld,
    ::testing::Values(
        Held{"Victory",
             [](PauseShortcutsTest& t) { t.engine.call_operation(t.menu->object(), "PauseMenu.Ending"); }},
        Held{"Defeat",
             [](PauseShortcutsTest& t) { t.engine.call_operation(t.menu->object(), "PauseMenu.BadEnding"); }},
        // The level timer's time-up: the stop and the flag, its own panel.
        Held{"TimeUp",
             [](PauseShortcutsTest& t) {
                 t.engine.set_time_scale(0);
                 // The flag is what sets this state apart from the dialogue, which stops time but
                 // leaves GameIsPause alone.
                 t.menu->GameIsPause = true;
             }},
        // The dialogue stops the battle with the time scale alone.
        Held{"Dialogue", [](PauseShortcutsTest& t) { t.engine.set_time_scale(0); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PauseShortcutsTest, OutsideABattleNothingAnswers) {
    // The menu and panel pointers belong to the replaced battle scene, so only the time scale is
    // read from here on. SetUp left it at 1, and a pause would make it 0.
    engine.replace_scene("Hub", 1);
    engine.step();
    key(host::Key::Escape);
    focus(false);
    EXPECT_EQ(engine.time_scale(), 1.0f);
}

}  // namespace
