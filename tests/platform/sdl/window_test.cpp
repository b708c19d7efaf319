// Tests of the window's loop and input on SDL's dummy video driver: finger and mouse taps reach
// widgets, the primary touch is held, sliders follow a drag, Esc and the window losing focus reach
// the game as a key and a focus change, an input method's word shows in the name box and a click
// on Ok commits it first, and the loop ends when the engine asks to quit.
#include "platform/sdl/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/text_input.h"
#include "host/widgets.h"

namespace {

class PressCounter final : public host::Behaviour {
public:
    int32_t presses = 0;
    void pressed() override { ++presses; }
};
HOST_FIELDS(PressCounter, presses);
HOST_REGISTER(PressCounter);

// Drives the window from inside the game: pushes input events, waits until each has taken effect
// (however many frames the loop runs per wake-up), and quits at the end or after a time-out.
class InputScript final : public host::Behaviour {
public:
    int32_t stage = 0;
    int32_t frames = 0;
    bool back_called = false;
    bool focus_lost = false;
    bool timed_out = false;
    host::Ref<PressCounter> button;
    host::Ref<host::Slider> slider;

    void update() override {
        ++frames;
        if (frames > 900) {
            timed_out = true;
            engine().quit();
            return;
        }
        switch (stage) {
            case 0:
                finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
                stage = 1;
                break;
            case 1:
                if (button->presses == 1 && engine().primary_touch_held()) {
                    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
                    stage = 2;
                }
                break;
            case 2:
                if (!engine().primary_touch_held()) {
                    // The slider spans canvas x 560..1360 at y 864: press at a quarter, drag to three
                    // quarters.
                    finger(SDL_FINGERDOWN, 8, 760 / 1920.0f, 0.8f);
                    finger(SDL_FINGERMOTION, 8, 1160 / 1920.0f, 0.8f);
                    finger(SDL_FINGERUP, 8, 1160 / 1920.0f, 0.8f);
                    stage = 3;
                }
                break;
            case 3:
                if (std::fabs(slider->value - 0.75f) < 0.01f) {
                    SDL_Event e{};
                    e.type = SDL_KEYDOWN;
                    e.key.keysym.sym = SDLK_ESCAPE;
                    SDL_PushEvent(&e);
                    stage = 4;
                }
                break;
            case 4:
                if (back_called) {
                    SDL_Event e{};
                    e.type = SDL_WINDOWEVENT;
                    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                    SDL_PushEvent(&e);
                    stage = 7;
                }
                break;
            case 7:
                if (focus_lost) {
                    // A click that goes down and up between two frames, mid-window (1280x720).
                    mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
                    mouse(SDL_MOUSEBUTTONUP, 640, 360);
                    stage = 5;
                }
                break;
            case 5:
                if (engine().primary_touch_held()) held_seen = true;
                if (button->presses == 2) {
                    stage = 6;
                    engine().quit();
                }
                break;
        }
    }
    bool held_seen = false;

    bool key_pressed(host::Key key) override {
        if (key == host::Key::Escape) back_called = true;
        return true;
    }
    void focus_changed(bool focused) override {
        if (!focused) focus_lost = true;
    }

private:
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
};
HOST_FIELDS(InputScript, stage, frames, back_called, focus_lost, timed_out, button, slider);
HOST_REGISTER(InputScript);

TEST(Window, TouchesMouseSlidersAndBackReachTheGameAndQuitEndsTheLoop) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // no window on the desktop of whoever runs the tests
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& scene = engine.replace_scene();

    host::GameObject& button = scene.create("button");
    button.add<host::Widget>().size = {300, 150, 0};
    button.add<host::Image>();
    auto& counter = button.add<PressCounter>();

    host::GameObject& volume = scene.create("volume");
    auto& w = volume.add<host::Widget>();
    w.size = {800, 40, 0};
    w.anchor = {0.5f, 0.8f, 0};
    auto& slider = volume.add<host::Slider>();
    slider.interactable = true;

    host::GameObject& driver = scene.create("driver");
    auto& script = driver.add<InputScript>();
    script.button = counter;
    script.slider = volume;

    ASSERT_EQ(platform_sdl::run_window(engine, platform_sdl::WindowOptions{}), 0);

    EXPECT_FALSE(script.timed_out) << "stuck at stage " << script.stage;
    EXPECT_EQ(script.stage, 6);
    EXPECT_EQ(counter.presses, 2);
    EXPECT_NEAR(slider.value, 0.75f, 0.01f);
    EXPECT_TRUE(script.back_called);
    EXPECT_TRUE(script.focus_lost);
    EXPECT_TRUE(script.held_seen) << "a quick click counts as held for a frame";
}

// The name box's Ok: notes the name when clicked, and any key that reaches it.
class NameOk final : public host::Behaviour {
public:
    host::Ref<host::Text> field;
    std::string seen;
    int32_t keys = 0;
    void pressed() override { seen = field->text; }
    bool key_pressed(host::Key) override {
        ++keys;
        return true;
    }
};
HOST_FIELDS(NameOk, field, keys);
HOST_REGISTER(NameOk);

// An input method as SDL reports it, driven from inside the game: a word composed and grown past
// SDL_TEXTEDITING's 32 bytes, a click on Ok, the method's late commit of the word it was made to
// let go of, then a word dropped with Escape.
class ComposeScript final : public host::Behaviour {
public:
    int32_t stage = 0, frames = 0, waited = 0;
    bool timed_out = false, text_input_on_after_ok = false;
    host::Ref<host::TextField> field;
    host::Ref<NameOk> ok;
    std::string word = "ท่านแม่ทัพผู้ยิ่งใหญ่";  // 63 bytes

    void update() override {
        if (++frames > 900) {
            timed_out = true;
            engine().quit();
            return;
        }
        switch (stage) {
            case 0:
                if (!SDL_IsTextInputActive()) break;  // on once the field shows
                editing("ท่าน");
                stage = 1;
                break;
            case 1:
                if (field->composing != "ท่าน") break;
                editing(word);
                stage = 2;
                break;
            case 2:
                if (field->composing != word) break;
                click(640, 360);
                stage = 3;
                break;
            case 3:
                if (ok->seen.empty()) break;
                text_input_on_after_ok = SDL_IsTextInputActive();
                // The method commits what it held, in pieces of whole letters, as SDL splits it.
                for (size_t i = 0; i < word.size(); i += 30) typed(word.substr(i, 30));
                editing("");
                stage = 4;
                break;
            case 4:
                if (++waited < 10) break;
                editing("xyz");
                stage = 5;
                break;
            case 5:
                if (field->composing != "xyz") break;
                key(SDLK_ESCAPE);
                waited = 0;
                stage = 6;
                break;
            case 6:
                if (field->composing.empty() && ++waited >= 10) {
                    stage = 7;
                    engine().quit();
                }
                break;
        }
    }

private:
    static void editing(const std::string& utf8) {
        SDL_Event e{};
        if (utf8.size() < sizeof e.edit.text) {
            e.type = SDL_TEXTEDITING;
            SDL_utf8strlcpy(e.edit.text, utf8.c_str(), sizeof e.edit.text);
        } else {
            e.type = SDL_TEXTEDITING_EXT;
            e.editExt.text = SDL_strdup(utf8.c_str());
        }
        SDL_PushEvent(&e);
    }
    static void typed(const std::string& utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_utf8strlcpy(e.text.text, utf8.c_str(), sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    static void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    static void click(int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    }
};
HOST_FIELDS(ComposeScript, stage, frames, waited, timed_out, text_input_on_after_ok, field, ok);
HOST_REGISTER(ComposeScript);

TEST(Window, AWordComposedShowsInTheNameBoxAndAClickOnOkCommitsItOnce) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& scene = engine.replace_scene();

    host::GameObject& name = scene.create("PlayerName");
    auto& w = name.add<host::Widget>();
    w.size = {760, 110, 0};
    w.anchor = {0.5f, 0.2f, 0};
    auto& text = name.add<host::Text>();
    auto& field = name.add<host::TextField>();
    host::GameObject& button = scene.create("OkButton");
    button.add<host::Widget>().size = {300, 150, 0};  // mid-window
    button.add<host::Image>();
    auto& ok = button.add<NameOk>();
    ok.field = text;
    auto& script = scene.create("driver").add<ComposeScript>();
    script.field = field;
    script.ok = ok;

    ASSERT_EQ(platform_sdl::run_window(engine, platform_sdl::WindowOptions{}), 0);

    EXPECT_FALSE(script.timed_out) << "stuck at stage " << script.stage;
    EXPECT_EQ(ok.seen, script.word) << "the click read the whole word, committed first";
    EXPECT_EQ(text.text, script.word) << "the method's late commit of it is not typed again";
    EXPECT_TRUE(script.text_input_on_after_ok) << "text input goes on after the method let go";
    EXPECT_EQ(field.composing, "");
    EXPECT_EQ(ok.keys, 0) << "Escape dropped the word and did nothing else";
}

}  // namespace
