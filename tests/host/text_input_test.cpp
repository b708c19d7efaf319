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

// A phone's keyboard composing a word: it shows in the focused field only, is not part of the
// text a press reads, and ends when text is committed (the keyboard's commit, or the page's at a
// tap), whatever the commit holds.
TEST_F(TextInputTest, AComposedWordShowsInTheFocusedFieldUntilACommitEndsIt) {
    GameObject& behind = field("Behind");
    GameObject& name = field("PlayerName");
    GameObject& ok = scene->create("OkButton");
    ok.add<Widget>();
    auto& reader = ok.add<FieldReader>();
    reader.field = name;
    engine.step();
    engine.queue_text("Som");
    engine.step();
    EXPECT_TRUE(show_composition(*scene, "ชาย"));
    EXPECT_EQ(name.require<TextField>().composing, "ชาย");
    EXPECT_TRUE(composing_in(name));
    EXPECT_FALSE(composing_in(behind));
    engine.queue_press(ok);
    engine.step();
    EXPECT_EQ(reader.seen, "Som") << "an uncommitted word is not typed text";
    engine.queue_text("chai");
    engine.queue_press(ok);
    engine.step();
    EXPECT_EQ(reader.seen, "Somchai");
    EXPECT_FALSE(composing_in(name)) << "the commit ended the composition";
    EXPECT_TRUE(show_composition(*scene, "x"));
    EXPECT_TRUE(show_composition(*scene, ""));
    EXPECT_FALSE(composing_in(name)) << "an empty composition is none (cancelled)";
    name.set_active(false);
    behind.set_active(false);
    EXPECT_FALSE(show_composition(*scene, "lost")) << "no field takes it";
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
