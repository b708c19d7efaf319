// Tests of the battle's options panel: it leads back to the pause menu, and its slider does
// nothing.
#include "menus/option.h"

#include <gtest/gtest.h>

#include "battle/flow/pause_menu.h"
#include "host/engine.h"
#include "host/sound.h"

namespace {

// Joins the battle's pause menu and its options panel in one scene and walks from pause to options
// and back, checking which of the two panels is active. In between it moves the options slider and
// checks that neither the slider's value nor the sound is altered by the component.
TEST(OptionTest, LeadsBackToThePauseMenuAndItsSliderChangesNothing) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& s = engine.replace_scene("Battle", 3);
    host::GameObject& pause_button = s.create("PauseButton");
    auto& pause = pause_button.add<game::PauseMenu>();
    host::GameObject& pause_panel = s.create("PauseMenuUI");
    host::GameObject& option_panel = s.create("OptionMenu");
    option_panel.set_active(false);
    pause.PauseMenuUI = &pause_panel;
    pause.OptionMenu = &option_panel;
    host::GameObject& back = s.create("Option");
    auto& option = back.add<game::Option>();
    host::GameObject& slider_object = s.create("VolumeSlider", &option_panel);
    auto& slider = slider_object.add<host::Slider>();
    slider.value = 0.5f;
    host::GameObject& sound = s.create("BackgroundSound");
    auto& background = sound.add<host::SoundSource>();
    option.volumes = &slider_object;
    option.BackgroundSound = &sound;
    option.OptionMenu = &option_panel;
    option.PauseMenu = &pause_panel;
    engine.step();

    ASSERT_TRUE(engine.call_operation(pause_button, "PauseMenu.Pause"));
    ASSERT_TRUE(engine.call_operation(pause_button, "PauseMenu.Menu"));
    EXPECT_TRUE(option_panel.active_self());
    EXPECT_FALSE(pause_panel.active_self());
    // 0.123 is not a whole hundredth, so snapping would show as 0.12.
    engine.queue_slider(slider_object, 0.123f);
    engine.step();
    EXPECT_EQ(slider.value, 0.123f);  // no snapping here
    // The volume was never set here, so 1 is the sound source's own start value; a linked slider
    // would have made it 0.123.
    EXPECT_EQ(background.volume, 1.0f);
    ASSERT_TRUE(engine.call_operation(back, "Option.BackfromOptionToPauseMenu"));
    EXPECT_TRUE(pause_panel.active_self());
    EXPECT_FALSE(option_panel.active_self());
    // Leaving the options returns to the pause panel only; time stays stopped until the game is
    // resumed.
    EXPECT_EQ(engine.time_scale(), 0.0f);  // still paused
    engine.set_time_scale(1);
}

}  // namespace
