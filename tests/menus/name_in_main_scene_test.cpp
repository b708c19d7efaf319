// Tests of the hub's name label: set once from the saved name when the hub starts.
#include "menus/name_in_main_scene.h"

#include <gtest/gtest.h>

#include "host/engine.h"

namespace {

// Runs the hub's name label against a store whose saved name changes. A test stores the name
// before calling build(), because the one engine step there copies it to the label; a later write
// must not reach it.
struct NameInMainSceneTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Text* label = nullptr;
    void build() {
        host::Scene& s = engine.replace_scene("Hub", 1);
        host::GameObject& text = s.create("PlayerNameText");
        label = &text.add<host::Text>();
        // A non-empty start text proves that the empty result for an absent name was written by
        // the component.
        label->text = "placeholder";
        s.create("NameInMainScene").add<game::NameInMainScene>().PlayerNameText = &text;
        engine.step();
    }
};

TEST_F(NameInMainSceneTest, ShowsTheSavedNameAndIsNotRefreshed) {
    storage.set_text("Playernames", "อรุณ \xF0\x9F\x98\x80");
    build();
    EXPECT_EQ(label->text, "อรุณ \xF0\x9F\x98\x80");
    storage.set_text("Playernames", "B");
    engine.step();
    EXPECT_EQ(label->text, "อรุณ \xF0\x9F\x98\x80");
}

TEST_F(NameInMainSceneTest, AnAbsentNameShowsEmpty) {
    build();
    EXPECT_EQ(label->text, "");
}

}  // namespace
