// Tests of the name entry: Ok saves the name exactly as typed, logs it and goes to the hub through
// the loading scene; Cancel goes back to the title menu and saves nothing.
#include "menus/name_box.h"

#include <gtest/gtest.h>

#include <string>

#include "host/engine.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace {

struct NameBoxTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Text* field = nullptr;
    host::GameObject* ok = nullptr;
    host::GameObject* cancel = nullptr;

    // Both destinations are registered with empty builders, since the tests only look at which
    // scene index the engine ends up in.
    void SetUp() override {
        engine.add_scene(game::scenes::kLoading, "Loading", [](host::Scene&) {});
        engine.add_scene(game::scenes::kTitleMenu, "Title", [](host::Scene&) {});
        build();
    }
    // Makes a new name entry scene and points field, ok and cancel at its objects. Once a press
    // has loaded another scene, call this again before using those pointers.
    void build() {
        host::Scene& s = engine.replace_scene("NameEntry", game::scenes::kNameEntry);
        host::GameObject& box = s.create("NameBox");
        host::GameObject& name = s.create("PlayerName");
        field = &name.add<host::Text>();
        box.add<game::NameBox>().PlayerName = &name;
        ok = &s.create("OkButton");
        // The button reaches the box through the operation's name, so a queued press tests this
        // binding as well as the operation itself.
        ok->add<host::Button>().bind(box, "NameBox.Ok");
        cancel = &s.create("CancelButton");
        cancel->add<host::Button>().bind(box, "NameBox.Cancel");
        engine.step();
    }
};

TEST_F(NameBoxTest, OkSavesTheNameExactlyAsTypedAndLogsIt) {
    const std::string names[] = {
        "อรุณ",
        "A",
        "",
        "   ",
        " แม่ทัพ ",
        "\xF0\x9F\x98\x80 นักรบ \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
        "line\nbreak",
        std::string(10000, 'x'),
        [] {
            std::string s;
            // Each repeat is two code points, a consonant and a tone mark, of three bytes each in
            // UTF-8: 2500 repeats give 15000 bytes.
            for (int i = 0; i < 2500; ++i) s += "ก้";
            return s;
        }(),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.substr(0, 20));
        // Emptying the store keeps the previous round's name from satisfying the lookup, and the
        // rebuild is needed because that round ended in the loading scene.
        storage.delete_all();
        build();
        // The log belongs to the engine and outlives the rebuilt scene, so each round checks for
        // one line more than before, not for a total.
        const size_t lines_before = engine.log().game_lines().size();
        field->text = name;
        engine.queue_press(*ok);
        engine.step();
        // Comparing with a filled optional makes a key that was never written fail, whatever name
        // was typed.
        ASSERT_EQ(storage.lookup("Playernames"), std::optional<host::Storage::Value>(name));
        ASSERT_EQ(engine.log().game_lines().size(), lines_before + 1);
        EXPECT_EQ(engine.log().game_lines().back(), name);
        EXPECT_EQ(engine.scene().index(), game::scenes::kLoading);
        // Both flags: the hub (FormMainMenu) has priority over the stage map.
        EXPECT_TRUE(game::Loading::flags(engine.game()).FormMainMenu);
        EXPECT_FALSE(game::Loading::flags(engine.game()).FormTeamSelected);
        EXPECT_TRUE(game::Loading::flags(engine.game()).FormGamePlay);
        EXPECT_FALSE(game::Loading::flags(engine.game()).ToGuardianScene);
        EXPECT_FALSE(game::Loading::flags(engine.game()).ToGiftScene);
        EXPECT_FALSE(game::Loading::flags(engine.game()).ToSummonScene);
    }
}

TEST_F(NameBoxTest, CancelGoesToTheTitleMenuAndSavesNothing) {
    field->text = "อรุณ";
    // ToGuardianScene is raised as a marker: if Cancel rewrote the flags for a trip of its own,
    // the last check would find it cleared.
    game::Loading::SetFlags(engine.game(), false, false, false, true, false, false);
    engine.queue_press(*cancel);
    engine.step();
    EXPECT_EQ(engine.scene().index(), game::scenes::kTitleMenu);
    EXPECT_FALSE(storage.lookup("Playernames"));
    EXPECT_TRUE(engine.log().game_lines().empty());
    EXPECT_TRUE(game::Loading::flags(engine.game()).ToGuardianScene);  // no flags written
}

}  // namespace
