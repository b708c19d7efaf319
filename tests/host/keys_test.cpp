// Tests of key presses and focus changes: when they arrive, who hears them, and who takes a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/engine.h"

namespace {

using namespace host;

// One list shared by all listeners, so a test can check the order of calls across objects and not
// just what each one heard.
std::vector<std::string> heard;

// Takes the keys it is told to take and notes every key and focus change it hears.
class Listener final : public Behaviour {
public:
    bool takes = false;
    bool hides_self = false;
    bool key_pressed(Key key) override {
        heard.push_back(object().name() + ":" + key_name(key));
        if (hides_self) object().set_active(false);
        // True ends the key's way down; false lets it go on to the next behaviour below.
        return takes;
    }
    void focus_changed(bool focused) override {
        heard.push_back(object().name() + (focused ? ":focus on" : ":focus off"));
    }
};
HOST_FIELDS(Listener, takes, hides_self);
HOST_REGISTER(Listener);

struct KeysTest : ::testing::Test {
    MemoryStorage storage;
    // Members are built in declaration order, so storage has to stand above the engine that is
    // built from it.
    Engine engine{storage};
    Scene* scene = nullptr;
    void SetUp() override {
        // The list outlives each fixture, so entries of an earlier test would otherwise show up in
        // this one's comparison.
        heard.clear();
        scene = &engine.replace_scene();
    }
    Listener& listener(const std::string& name, bool takes = false) {
        auto& l = scene->create(name).add<Listener>();
        l.takes = takes;
        return l;
    }
};

TEST_F(KeysTest, AKeyArrivesInTheNextFrameAndGoesFromTheTopmostDownUntilOneTakesIt) {
    listener("Bottom");
    listener("Middle", true);
    listener("Top");
    engine.step();  // activation
    engine.queue_key(Key::Escape);
    EXPECT_TRUE(heard.empty());
    engine.step();
    // Bottom is missing because Middle returned true. The object created last counts as topmost,
    // so Top hears first.
    EXPECT_EQ(heard, (std::vector<std::string>{"Top:Escape", "Middle:Escape"}));
}

TEST_F(KeysTest, HiddenAndNotYetActivatedBehavioursHearNoKey) {
    listener("Hidden", true).object().set_active(false);
    engine.step();
    listener("New", true);  // created between frames: activated in the frame, after the input phase
    engine.queue_key(Key::Return);
    engine.step();
    // This first press also covers Hidden: nothing above it took the key, yet it stayed silent.
    // The press is not kept for New either, since the second one yields a single entry.
    EXPECT_TRUE(heard.empty());
    engine.queue_key(Key::Return);
    engine.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"New:Return"}));
}

TEST_F(KeysTest, AHandlerThatHidesAnotherObjectKeepsItFromHearingTheSameKey) {
    auto& below = listener("Below", true);
    auto& top = listener("Top");
    engine.step();
    // The top one hides the one below it, as a panel's back button hides the panel it sits on.
    struct Hider final : public Behaviour {
        GameObject* target = nullptr;
        // Returns false, so it is the hiding alone that keeps the key from Below.
        bool key_pressed(Key) override {
            target->set_active(false);
            return false;
        }
    };
    top.object().add<Hider>().target = &below.object();
    // Hider was added after the first step, so it needs a frame of its own to be activated before
    // the key is queued.
    engine.step();
    engine.queue_key(Key::Back);
    engine.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"Top:Back"}));
}

TEST_F(KeysTest, FocusChangesReachEveryRunningBehaviourInSceneOrder) {
    // Both would take a key, but focus_changed returns nothing, so A cannot keep a focus change
    // from B.
    listener("A", true);
    listener("B", true);
    listener("Hidden").object().set_active(false);
    engine.step();
    // Two opposite changes queued for one frame are not merged: the first reaches A and B before
    // the second does.
    engine.queue_focus(false);
    engine.queue_focus(true);
    engine.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"A:focus off", "B:focus off", "A:focus on", "B:focus on"}));
}

TEST_F(KeysTest, KeysAndFocusAreShownToTheInputObserverWithTheFrameThatTakesThem) {
    std::vector<std::string> seen;
    engine.set_input_observer([&](uint64_t frame, const Engine::InputEvent& e) {
        if (e.kind == Engine::InputEvent::key)
            seen.push_back(std::to_string(frame) + " key " + key_name(e.pressed));
        if (e.kind == Engine::InputEvent::focus)
            seen.push_back(std::to_string(frame) + (e.value != 0 ? " focus on" : " focus off"));
    });
    // Uses up frame 1, so the events queued next are reported with frame 2.
    engine.step();
    engine.queue_key(Key::Escape);
    engine.queue_focus(false);
    engine.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"2 key Escape", "2 focus off"}));
}

TEST(KeyNames, NamesReadBackAndUnknownNamesAreRefused) {
    for (Key k : {Key::Return, Key::Escape, Key::Back}) EXPECT_EQ(key_from_name(key_name(k)), k);
    // Names are matched by case: "Return" reads back, "return" does not.
    EXPECT_FALSE(key_from_name("return"));
    EXPECT_FALSE(key_from_name(""));
    EXPECT_TRUE(is_back_key(Key::Back));
    EXPECT_TRUE(is_back_key(Key::Escape));
    EXPECT_FALSE(is_back_key(Key::Return));
}

}  // namespace
