// Tests of typing into text fields: which field takes the typing, when it arrives, and backspace.
#include "host/text_input.h"

#include <gtest/gtest.h>

#include "host/behaviour.h"
#include "host/engine.h"

namespace {

using namespace host;

// Reads the field's label when its widget is pressed, as a name box's Ok does.
class FieldReader final : public Behaviour {
public:
    Ref<Text> field;
    std::string seen = "(not pressed)";
    void pressed() override { seen = field->text; }
};
HOST_FIELDS(FieldReader, field);
HOST_REGISTER(FieldReader);

struct TextInputTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene* scene = nullptr;

    void SetUp() override { scene = &engine.replace_scene(); }

    GameObject& field(const std::string& name) {
        GameObject& o = scene->create(name);
        o.add<Widget>();
        o.add<Text>();
        o.add<TextField>();
        return o;
    }
};

TEST_F(TextInputTest, TypingArrivesInTheNextFramesInputPhaseAsTyped) {
    GameObject& name = field("PlayerName");
    engine.queue_text("A");
    engine.queue_text(" สมชาย ");
    EXPECT_EQ(name.require<Text>().text, "");  // nothing before the frame runs
    engine.step();
    EXPECT_EQ(name.require<Text>().text, "A สมชาย ");  // kept exactly, spaces included
}

TEST_F(TextInputTest, TextTypedBeforeAPressInTheSameFrameIsThereWhenThePressReadsIt) {
    GameObject& name = field("PlayerName");
    GameObject& ok = scene->create("OkButton");
    ok.add<Widget>();
    auto& reader = ok.add<FieldReader>();
    reader.field = name;
    engine.step();  // press handlers run once their behaviour is activated
    engine.queue_text("Ann");
    engine.queue_erase();
    engine.queue_press(ok);
    engine.step();
    EXPECT_EQ(reader.seen, "An");
}

TEST_F(TextInputTest, OnlyTheLastActiveInteractableFieldTakesTyping) {
    GameObject& first = field("First");
    GameObject& second = field("Second");
    GameObject& hidden = field("Hidden");
    hidden.set_active(false);
    engine.queue_text("x");
    engine.step();
    EXPECT_EQ(first.require<Text>().text, "");
    EXPECT_EQ(second.require<Text>().text, "x");
    EXPECT_EQ(hidden.require<Text>().text, "");

    second.require<TextField>().interactable = false;
    engine.queue_text("y");
    engine.step();
    EXPECT_EQ(first.require<Text>().text, "y");
    EXPECT_EQ(second.require<Text>().text, "x");
}

TEST_F(TextInputTest, TypingWithNoFieldShownGoesNowhereAndTheScreenAsksForNoKeyboard) {
    GameObject& name = field("PlayerName");
    EXPECT_TRUE(engine.wants_text_input());
    name.set_active(false);
    EXPECT_FALSE(engine.wants_text_input());
    engine.queue_text("lost");
    engine.queue_erase();
    engine.step();
    name.set_active(true);
    engine.step();
    EXPECT_EQ(name.require<Text>().text, "");
}

// Reads the field's label whenever the player's input reaches it: a press, a touch or a key, as a
// name box's Ok does.
class OkReader final : public Behaviour {
public:
    Ref<Text> field;
    std::string seen;  // "how:text" of the last input that reached it
    void pressed() override { seen = "press:" + field->text; }
    void touched() override { seen = "touch:" + field->text; }
    bool key_pressed(Key key) override {
        seen = std::string(key_name(key)) + ":" + field->text;
        return true;
    }
};
HOST_FIELDS(OkReader, field);
HOST_REGISTER(OkReader);

// A phone's keyboard composing a word: it shows in the focused field only, is not part of the
// text until committed, and ends when text is committed, whatever the commit holds.
TEST_F(TextInputTest, AComposedWordShowsInTheFocusedFieldUntilACommitEndsIt) {
    GameObject& behind = field("Behind");
    GameObject& name = field("PlayerName");
    engine.step();
    engine.queue_text("Som");
    engine.queue_composition("c");
    engine.queue_composition("ชาย");
    EXPECT_FALSE(composing_in(name)) << "nothing before the frame runs";
    engine.step();
    EXPECT_EQ(name.require<Text>().text, "Som") << "an uncommitted word is not typed text";
    EXPECT_EQ(name.require<TextField>().composing, "ชาย");
    EXPECT_FALSE(composing_in(behind));
    engine.queue_text("chai");  // the input method's own commit, of whatever it chose
    engine.queue_composition("x");
    engine.step();
    EXPECT_EQ(name.require<Text>().text, "Somchai");
    EXPECT_EQ(name.require<TextField>().composing, "x") << "a word begun after the commit, in the same frame";
    engine.queue_composition("");
    engine.step();
    EXPECT_FALSE(composing_in(name)) << "an empty composition is none (the input method dropped it)";
    EXPECT_EQ(name.require<Text>().text, "Somchai");
    EXPECT_EQ(engine.compositions_ended(), 0u) << "the input method ended them all itself";
    name.set_active(false);
    behind.set_active(false);
    engine.queue_composition("lost");
    engine.step();
    EXPECT_FALSE(composing_in(name));
    EXPECT_FALSE(composing_in(behind)) << "no field takes it";
}

// What the player does while a word is composed: a tap on Ok, or Enter, commits the word first
// and then submits; Escape drops the word and does nothing else; a backspace is the input
// method's. Thai and Latin alike.
TEST_F(TextInputTest, AnInputWhileAWordIsComposedEndsItAsAPhonesTextBoxDoes) {
    enum class Then { press_ok, touch_ok, key_return, key_escape, key_back, erase };
    struct Case {
        const char* label;
        std::string typed, composed;
        Then then;
        std::string text_after, ok_saw;  // ok_saw: what the Ok read ("" when nothing reached it)
        bool ended;                      // the engine ended the word, not the input method
    };
    const Case cases[] = {
        {"Latin, Ok pressed", "", "Somchai", Then::press_ok, "Somchai", "press:Somchai", true},
        {"Thai, Ok pressed", "สม", "ชาย", Then::press_ok, "สมชาย", "press:สมชาย", true},
        {"Latin, Ok touched", "Nok ", "Noi", Then::touch_ok, "Nok Noi", "touch:Nok Noi", true},
        {"Thai, Enter", "", "ไทย", Then::key_return, "ไทย", "Return:ไทย", true},
        {"Latin, Escape", "Ann", "xyz", Then::key_escape, "Ann", "", true},
        {"Thai, the back button", "สม", "ชาย", Then::key_back, "สม", "", true},
        {"Latin, backspace", "Ann", "x", Then::erase, "Ann", "", false},
        {"Thai, backspace", "สม", "ช", Then::erase, "สม", "", false},
        {"nothing composed, Ok", "Ann", "", Then::press_ok, "Ann", "press:Ann", false},
        {"nothing composed, Escape", "Ann", "", Then::key_escape, "Ann", "Escape:Ann", false},
        {"nothing composed, backspace", "Ann", "", Then::erase, "An", "", false},
    };
    for (const Case& c : cases) {
        scene = &engine.replace_scene();
        GameObject& name = field("PlayerName");
        GameObject& ok = scene->create("OkButton");
        ok.add<Widget>();
        auto& reader = ok.add<OkReader>();
        reader.field = name;
        engine.step();
        engine.queue_text(c.typed);
        engine.queue_composition(c.composed);
        engine.step();
        const uint64_t ended = engine.compositions_ended();
        switch (c.then) {
            case Then::press_ok:
            case Then::touch_ok:
                c.then == Then::press_ok ? engine.queue_press(ok) : engine.queue_touch(ok);
                break;
            case Then::key_return:
                engine.queue_key(Key::Return);
                break;
            case Then::key_escape:
                engine.queue_key(Key::Escape);
                break;
            case Then::key_back:
                engine.queue_key(Key::Back);
                break;
            case Then::erase:
                engine.queue_erase();
                break;
        }
        engine.step();
        EXPECT_EQ(name.require<Text>().text, c.text_after) << c.label;
        EXPECT_EQ(reader.seen, c.ok_saw) << c.label;
        const bool erased_by_method = c.then == Then::erase && !c.composed.empty();
        EXPECT_EQ(composing_in(name), erased_by_method) << c.label << ": the word stays the input method's";
        EXPECT_EQ(engine.compositions_ended() - ended, c.ended ? 1u : 0u) << c.label;
    }
}

TEST(EraseLastCharacter, RemovesOneWholeCharacter) {
    struct Case {
        std::string before, after;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "ab"},
        {"ท่าน", "ท่า"},               // a 3-byte Thai letter
        {"ท่", "ท"},                  // the tone mark goes on its own
        {"caf\xC3\xA9", "caf"},      // a 2-byte letter
        {"a\xF0\x9F\x98\x80", "a"},  // a 4-byte letter
        {"a\x80", "a"},              // a stray continuation byte goes alone
        {"a\xE0\xB8", "a\xE0"},      // a cut-off letter goes a byte at a time
        {"\x80\x80\x80\x80", "\x80\x80\x80"},
    };
    for (const Case& c : cases) {
        std::string s = c.before;
        erase_last_character(s);
        EXPECT_EQ(s, c.after) << "from \"" << c.before << "\"";
    }
}

}  // namespace
