// Tests of the typewriter's click: it sounds while the label grows, no faster than its interval,
// and never when the label is cleared or stands still.
#include "content/presentation/typing_click.h"

#include <gtest/gtest.h>

#include "host/engine.h"

namespace {

struct TypingClickTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Text* label = nullptr;
    host::SoundSource* source = nullptr;

    void SetUp() override {
        host::Scene& scene = engine.replace_scene();
        host::GameObject& text = scene.create("Label");
        text.add<host::Widget>();
        label = &text.add<host::Text>();
        host::GameObject& sound = scene.create("Typing");
        source = &sound.add<host::SoundSource>();
        auto& click = sound.add<content::TypingClick>();
        click.label = text;
        click.click = {"typing"};
        click.interval = 0.045f;  // just under three frames
        engine.step();
    }
};

TEST_F(TypingClickTest, ClicksWhileTheLabelGrowsAtMostOncePerInterval) {
    for (int frame = 0; frame < 12; ++frame) {
        label->text += "ก";
        engine.step();
    }
    EXPECT_EQ(source->plays, 4);  // frames 0, 3, 6 and 9
    EXPECT_EQ(source->last_clip.name, "typing");
}

TEST_F(TypingClickTest, ClearingOrHoldingTheLabelMakesNoSound) {
    label->text = "ท่านแม่ทัพ";
    engine.step();
    ASSERT_EQ(source->plays, 1);
    for (int frame = 0; frame < 10; ++frame) engine.step();
    label->text.clear();
    engine.step();
    EXPECT_EQ(source->plays, 1);
}

TEST_F(TypingClickTest, KeepsClickingWhileTheTimeScaleIsZero) {
    engine.set_time_scale(0);  // the battle dialogue types while the battle stands still
    for (int frame = 0; frame < 6; ++frame) {
        label->text += "a";
        engine.step();
    }
    EXPECT_EQ(source->plays, 2);
}

}  // namespace
