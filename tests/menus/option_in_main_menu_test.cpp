// Tests of the title menu's options: the slider starts at 0.755 and snaps to hundredths, the
// background sound and label follow it, and opening and closing the panel hides and shows the menu
// items and the reveal object.
#include "menus/option_in_main_menu.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/sound.h"
#include "menus/press_in_main_menu.h"

namespace {

// Wires a title scene by hand, with a volume slider, its label, a sound source, an options panel
// and a reveal object, and runs the options component against it. SetUp takes no engine step, so a
// test can still change the slider before the first one. Slider moves are queued and show after
// the next step, while opening and closing the panel are operations called by name and checked
// straight away.
struct OptionInMainMenuTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    game::OptionInMainMenu* options = nullptr;
    host::GameObject* options_object = nullptr;
    host::Slider* slider = nullptr;
    host::GameObject* slider_object = nullptr;
    host::Text* label = nullptr;
    host::SoundSource* background = nullptr;
    host::GameObject* panel = nullptr;
    host::GameObject* backdrop = nullptr;
    host::GameObject* reveal = nullptr;
    // Indexed 1 to 6 to match go1 to go6; element 0 stays null.
    host::GameObject* go[7] = {};

    void SetUp() override {
        host::Scene& s = engine.replace_scene("Title", 0);
        options_object = &s.create("Options");
        options = &options_object->add<game::OptionInMainMenu>();
        slider_object = &s.create("VolumeSlider");
        slider = &slider_object->add<host::Slider>();
        slider->interactable = true;
        host::GameObject& text = s.create("VolumeText");
        label = &text.add<host::Text>();
        host::GameObject& sound = s.create("BackgroundSound");
        background = &sound.add<host::SoundSource>();
        panel = &s.create("OptionMenu");
        panel->add<host::Image>();
        panel->set_active(false);
        backdrop = &s.create("PanelBg");
        backdrop->add<host::Image>();
        reveal = &s.create("แตะ script");
        // The options component is handed only the reveal object, never the items, so the items
        // are wired here.
        auto& press = reveal->add<game::PressInMainMenu>();
        for (int i = 1; i <= 6; ++i) go[i] = &s.create("item" + std::to_string(i));
        go[5]->set_active(false);  // as the reveal leaves it
        press.go1 = go[1];
        press.go2 = go[2];
        press.go3 = go[3];
        press.go4 = go[4];
        press.go5 = go[5];
        press.go6 = go[6];
        options->volumes = slider_object;
        options->volumeText = &text;
        options->BackgroundSound = &sound;
        options->OptionMenu = panel;
        options->PanelBg = backdrop;
        options->taescript = reveal;
    }
    // Runs even when a failed ASSERT ends a test early, so a held touch is released in either
    // case.
    void TearDown() override { engine.set_primary_touch_held(false); }
};

TEST_F(OptionInMainMenuTest, StartsAt0755AndTheFirstStepHolds076) {
    // The start value of 0.755 must win over this one; the same step then rounds its 75.5
    // hundredths to the even 76.
    slider->value = 0.3f;
    engine.step();
    EXPECT_EQ(slider->value, 0.76f);
    EXPECT_EQ(background->volume, 0.76f);
    EXPECT_EQ(label->text, "0.76 X");
}

TEST_F(OptionInMainMenuTest, AMovedSliderSnapsAndTheSoundAndLabelFollow) {
    // Gets the start value applied and snapped before the cases move the slider.
    engine.step();
    struct Case {
        float moved;
        float snapped;
        const char* label;
    };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 hundredths are true ties and go to the
    // even 12 and 38.
    const Case cases[] = {{0.125f, 0.12f, "0.12 X"}, {0.375f, 0.38f, "0.38 X"}, {1.0f, 1.0f, "1 X"},
                          {0.0f, 0.0f, "0 X"},       {0.5f, 0.5f, "0.5 X"},     {0.755f, 0.76f, "0.76 X"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        engine.queue_slider(*slider_object, c.moved);
        engine.step();
        EXPECT_EQ(slider->value, c.snapped);
        EXPECT_EQ(background->volume, c.snapped);
        EXPECT_EQ(label->text, c.label);
    }
}

TEST_F(OptionInMainMenuTest, OpeningHidesTheItemsAndTheRevealClosingShowsThemAllIncludingGo5) {
    engine.step();
    ASSERT_TRUE(engine.call_operation(*options_object, "OptionInMainMenu.OpenOption"));
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(backdrop->get<host::Image>()->color, (host::Color{255, 255, 255, 70}));
    EXPECT_EQ(panel->get<host::Image>()->color, (host::Color{0, 0, 0, 160}));
    for (int i = 2; i <= 6; ++i) EXPECT_FALSE(go[i]->active_self()) << "go" << i;
    EXPECT_FALSE(reveal->active_self());
    // While the options are open the reveal does not run.
    engine.set_primary_touch_held(true);
    // A held touch would make a running reveal show go2 to go4 and go6, so items still hidden
    // after this step prove that it stood still.
    engine.step();
    for (int i = 2; i <= 6; ++i) EXPECT_FALSE(go[i]->active_self()) << "go" << i;
    engine.set_primary_touch_held(false);
    engine.step();

    ASSERT_TRUE(engine.call_operation(*options_object, "OptionInMainMenu.BackfromOption"));
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(backdrop->get<host::Image>()->color, (host::Color{255, 255, 255, 255}));
    EXPECT_TRUE(reveal->active_self());
    // Closing does not restore the earlier state: go5 was inactive before the panel opened and is
    // active now.
    for (int i = 2; i <= 6; ++i) EXPECT_TRUE(go[i]->active_self()) << "go" << i;
    EXPECT_TRUE(engine.log().warnings().empty());
}

}  // namespace
