// Tests of the keyboard and its input method as the game's input: the word composed shows in the
// field, the method's commit types it, and when the game ends the word itself (a tap on Ok, Enter,
// Escape) the method is told to let go of it and its late commit of that word is not typed twice.
#include "platform/sdl/keyboard_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/text_input.h"
#include "host/widgets.h"
#include "platform/sdl/renderer.h"

namespace {

using host::GameObject;
using platform_sdl::KeyboardInput;

// The name box's Ok: notes what the field holds when a press or a key reaches it.
class NameReader final : public host::Behaviour {
public:
    host::Ref<host::Text> field;
    std::string seen;
    void pressed() override { seen = "press:" + field->text; }
    bool key_pressed(host::Key key) override {
        seen = std::string(host::key_name(key)) + ":" + field->text;
        return true;
    }
};
HOST_FIELDS(NameReader, field);
HOST_REGISTER(NameReader);

SDL_Event editing(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_utf8strlcpy(e.edit.text, utf8, sizeof e.edit.text);
    return e;
}

// As SDL hands over a word longer than SDL_TEXTEDITING holds: the text is the receiver's to free.
SDL_Event editing_long(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING_EXT;
    e.editExt.text = SDL_strdup(utf8);
    return e;
}

SDL_Event typed(const char* utf8, uint32_t at_ms = 0) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.timestamp = at_ms;
    SDL_utf8strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

// A commit as SDL hands it over: in pieces of at most 30 bytes (whole letters).
std::vector<SDL_Event> typed_in_pieces(const std::string& utf8, uint32_t at_ms) {
    std::vector<SDL_Event> pieces;
    for (size_t i = 0; i < utf8.size(); i += 30) pieces.push_back(typed(utf8.substr(i, 30).c_str(), at_ms));
    return pieces;
}

// The word as SDL reports it: short ones in SDL_TEXTEDITING, long ones in SDL_TEXTEDITING_EXT.
SDL_Event composing_word(const std::string& utf8) {
    return utf8.size() < sizeof(SDL_TextEditingEvent::text) ? editing(utf8.c_str())
                                                            : editing_long(utf8.c_str());
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct KeyboardInputTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    int let_go = 0;
    KeyboardInput keyboard{engine, [this] { ++let_go; }};
    GameObject* field = nullptr;
    NameReader* ok = nullptr;

    void SetUp() override {
        host::Scene& scene = engine.replace_scene();
        field = &scene.create("PlayerName");
        field->add<host::Widget>();
        field->add<host::Text>();
        field->add<host::TextField>();
        GameObject& button = scene.create("OkButton");
        button.add<host::Widget>();
        ok = &button.add<NameReader>();
        ok->field = *field;
        engine.step();
    }
    // The events, then a frame, then the keyboard's look after it, at `now_ms`.
    void frame(const std::vector<SDL_Event>& events, uint32_t now_ms = 0) {
        for (const SDL_Event& e : events) EXPECT_TRUE(keyboard.handle(e));
        engine.step();
        keyboard.after_frames(now_ms);
    }
    const std::string& text() const { return field->require<host::Text>().text; }
    const std::string& composing() const { return field->require<host::TextField>().composing; }
};

TEST_F(KeyboardInputTest, TheComposedWordShowsAndTheMethodsCommitTypesIt) {
    frame({editing("ส"), editing("สม")});
    EXPECT_EQ(composing(), "สม");
    EXPECT_EQ(text(), "");
    frame({typed("สม"), editing("ช")});
    EXPECT_EQ(text(), "สม");
    EXPECT_EQ(composing(), "ช");
    // Eleven Thai letters and more pass SDL_TEXTEDITING's 32 bytes: they come whole.
    const std::string long_word = "สรรพสิ่งใดๆล้วนมีเกิด";
    ASSERT_GT(long_word.size(), 32u);
    frame({editing_long(long_word.c_str())});
    EXPECT_EQ(composing(), long_word);
    frame({editing("")});
    EXPECT_EQ(composing(), "") << "the method dropped its word";
    frame({editing("Som"), typed("Somchai")});
    EXPECT_EQ(text(), "สมSomchai") << "the method commits what it chose, not what it showed";
    EXPECT_EQ(composing(), "");
    EXPECT_EQ(let_go, 0) << "the method ended every word itself";
}

// The game ends the word the method holds: a tap on Ok or Enter commits it first, Escape drops it
// alone. The method lets go of it, and a method that commits whatever it held when let go (in
// pieces of 32 bytes at most) does not type it twice; the same word typed later is typed.
TEST_F(KeyboardInputTest, AWordTheGameEndedIsLetGoOfAndNotTypedTwice) {
    struct Case {
        const char* label;
        const char* word;
        SDL_Event then;  // the key; type 0: a press of Ok
        std::string seen, kept;
    };
    const SDL_Event tap{};
    const std::string thai = "ท่านแม่ทัพผู้ยิ่งใหญ่";  // more than 32 bytes: its late commit comes in pieces
    const Case cases[] = {
        {"Latin, Ok", "Somchai", tap, "press:Somchai", "Somchai"},
        {"Thai, Ok", thai.c_str(), tap, "press:" + thai, thai},
        {"Thai, Enter", "ชาย", key(SDLK_RETURN), "Return:ชาย", "ชาย"},
        {"Latin, Enter on the keypad", "Noi", key(SDLK_KP_ENTER), "Return:Noi", "Noi"},
        {"Latin, Escape", "xyz", key(SDLK_ESCAPE), "", ""},
        {"Thai, the back button", "ชาย", key(SDLK_AC_BACK), "", ""},
    };
    for (const Case& c : cases) {
        SetUp();
        let_go = 0;
        frame({composing_word(c.word)}, 1000);
        if (c.then.type == 0) {
            engine.queue_press(ok->object());
            frame({}, 1000);
        } else {
            frame({c.then}, 1000);
        }
        EXPECT_EQ(ok->seen, c.seen) << c.label;
        EXPECT_EQ(text(), c.kept) << c.label;
        EXPECT_EQ(composing(), "") << c.label;
        EXPECT_EQ(let_go, 1) << c.label;
        EXPECT_EQ(keyboard.held(), "") << c.label;
        // The method's answer: its word, committed in pieces, then no word.
        std::vector<SDL_Event> answer = typed_in_pieces(c.word, 1010);
        answer.push_back(editing(""));
        frame(answer, 1020);
        EXPECT_EQ(text(), c.kept) << c.label << ": the late commit is not typed";
        frame(typed_in_pieces(c.word, 1030), 1030);
        EXPECT_EQ(text(), c.kept + c.word) << c.label << ": the same word typed again is typed";
        EXPECT_EQ(let_go, 1) << c.label;
    }
}

TEST_F(KeyboardInputTest, AMethodThatDropsTheWordSilentlyLeavesTheSameWordTypedLaterAlone) {
    frame({editing("Nok")}, 1000);
    engine.queue_press(ok->object());
    frame({}, 1000);
    EXPECT_EQ(text(), "Nok");
    frame({typed("Nok", 1000 + KeyboardInput::kEchoMs + 1)}, 1600);
    EXPECT_EQ(text(), "NokNok") << "too late to be the method's answer";
}

TEST_F(KeyboardInputTest, AWordBegunAfterTheGameEndedOneIsTyped) {
    frame({editing("Som")}, 1000);
    engine.queue_press(ok->object());
    frame({}, 1000);
    frame({editing("Som"), typed("Som", 1005)}, 1010);
    EXPECT_EQ(text(), "SomSom") << "a new word, not the method's answer";
}

TEST_F(KeyboardInputTest, ABackspaceWhileAWordIsComposedLeavesTheTypedTextAlone) {
    frame({typed("Ann"), editing("xy")});
    frame({key(SDLK_BACKSPACE), editing("x")});
    EXPECT_EQ(text(), "Ann");
    EXPECT_EQ(composing(), "x");
    frame({editing(""), key(SDLK_BACKSPACE), key(SDLK_BACKSPACE, true)});
    EXPECT_EQ(text(), "A") << "with no word, backspace erases, held down too";
}

TEST_F(KeyboardInputTest, OnlyTextCompositionAndTheGamesKeysAreTaken) {
    EXPECT_FALSE(keyboard.handle(key(SDLK_a)));
    EXPECT_FALSE(keyboard.handle(key(SDLK_F11)));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(keyboard.handle(motion));
    EXPECT_TRUE(keyboard.handle(key(SDLK_RETURN, true)));
    engine.step();
    EXPECT_EQ(ok->seen, "") << "a held Enter does not submit again and again";
}

TEST_F(KeyboardInputTest, TurningTextInputOffForgetsTheMethodsWord) {
    frame({editing("Som")});
    keyboard.text_input_changed();
    EXPECT_EQ(keyboard.held(), "");
    engine.queue_press(ok->object());
    frame({});
    EXPECT_EQ(let_go, 0) << "a method turned off holds no word to let go of";
}

TEST(TextFieldRect, TheFieldsBoxInWindowPoints) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& scene = engine.replace_scene();
    EXPECT_EQ(platform_sdl::text_field_rect(engine, platform_sdl::CanvasView::fit(1920, 1080), 960, 540).w, 0)
        << "no field";
    GameObject& field = scene.create("PlayerName");
    field.add<host::Widget>().size = {760, 110, 0};  // centred: canvas x 580..1340, y 485..595
    field.add<host::Text>();
    field.add<host::TextField>();
    // Drawn at 1920x1080 pixels into a window of 960x540 points (a screen of two pixels a point).
    const SDL_Rect r =
        platform_sdl::text_field_rect(engine, platform_sdl::CanvasView::fit(1920, 1080), 960, 540);
    EXPECT_EQ(r.x, 290);
    EXPECT_EQ(r.y, 242);
    EXPECT_EQ(r.w, 380);
    EXPECT_EQ(r.h, 56);
}

}  // namespace
