// Tests of the hub's options: the slider keeps its scene's start value until the first step snaps
// it, and the panel shows and hides.
#include "menus/option_main.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/sound.h"

namespace {

TEST(OptionMainTest, SnapsTheHubSliderAndShowsAndHidesThePanel) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& s = engine.replace_scene("Hub", 1);
    host::GameObject& object = s.create("Options");
    auto& options = object.add<game::OptionMain>();
    host::GameObject& slider_object = s.create("VolumeSlider");
    auto& slider = slider_object.add<host::Slider>();
    slider.value = 0.125f;  // the scene's own start value
    host::GameObject& text = s.create("VolumeText");
    auto& label = text.add<host::Text>();
    host::GameObject& sound = s.create("BackgroundSound");
    auto& background = sound.add<host::SoundSource>();
    host::GameObject& panel = s.create("OptionMenu");
    panel.set_active(false);
    options.volumes = &slider_object;
    options.volumeText = &text;
    options.BackgroundSound = &sound;
    options.OptionMenu = &panel;
    engine.step();
    EXPECT_EQ(slider.value, 0.12f);
    EXPECT_EQ(background.volume, 0.12f);
    EXPECT_EQ(label.text, "0.12 X");
    engine.queue_slider(slider_object, 0.375f);
    engine.step();
    EXPECT_EQ(slider.value, 0.38f);
    EXPECT_EQ(label.text, "0.38 X");
    ASSERT_TRUE(engine.call_operation(object, "OptionMain.OptionInMainScene"));
    EXPECT_TRUE(panel.active_self());
    ASSERT_TRUE(engine.call_operation(object, "OptionMain.BackInMainScne"));
    EXPECT_FALSE(panel.active_self());
}

}  // namespace
