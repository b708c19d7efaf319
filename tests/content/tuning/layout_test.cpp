// Tests of the screens' layout file (assets/tuning/layout.txt): a value written there moves its
// piece on the screen built from it; a bad, missing or misspelt line is reported with the file and
// line, and the piece keeps the place the game gives it.
#include "content/tuning/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/widgets.h"

namespace {

namespace fs = std::filesystem;

struct LayoutFile : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    fs::path root;
    std::string text;  // the layout file as the test has written it

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("riftline-layout-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::copy(host::Assets{}.root(), root, fs::copy_options::recursive);
        std::ifstream in(root / "tuning/layout.txt", std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
        engine.set_assets(host::Assets(root.string(), host::Assets{}.sounds()));
        content::register_scenes(engine);
    }
    void TearDown() override { fs::remove_all(root); }

    // Replaces the line `line` of the file by `by` (nothing: the line goes) and gives the line's
    // number.
    int rewrite(const std::string& line, const std::string& by) {
        const size_t at = text.find(line + "\n");
        EXPECT_NE(at, std::string::npos) << "the layout file has no line " << line;
        if (at == std::string::npos) return 0;
        text.replace(at, line.size() + 1, by.empty() ? "" : by + "\n");
        std::ofstream(root / "tuning/layout.txt", std::ios::binary | std::ios::trunc) << text;
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    }
    host::GameObject& named(const std::string& name) {
        host::GameObject* o = engine.scene().find_any(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    // The warnings from the `from`th on.
    std::string warnings(size_t from = 0) {
        std::string all;
        const auto& w = engine.log().warnings();
        for (size_t i = from; i < w.size(); ++i) all += w[i] + "\n";
        return all;
    }
};

TEST_F(LayoutFile, AValueInTheFileMovesItsPieceOnBothScreens) {
    rewrite("TeamScreen.Confirm.x = -230", "TeamScreen.Confirm.x = -400");
    rewrite("TeamScreen.Cards.width = 170", "TeamScreen.Cards.width = 150");
    rewrite("BattleScreen.Cards.pitch = 174", "BattleScreen.Cards.pitch = 180");
    rewrite("BattleScreen.PauseButton.width = 110", "BattleScreen.PauseButton.width = 120");
    rewrite("BattleScreen.PauseButton.height = 110", "BattleScreen.PauseButton.height = 130");

    ASSERT_TRUE(engine.load_scene_now("Teamselected"));
    EXPECT_FLOAT_EQ(named("Confirm").transform().position.x, -400);
    EXPECT_FLOAT_EQ(named("Card3").require<host::Widget>().size.x, 150);
    EXPECT_FLOAT_EQ(named("Slot5").require<host::Widget>().size.x, 150);

    ASSERT_TRUE(engine.load_scene_now(3));
    EXPECT_FLOAT_EQ(named("CardSlot3").transform().position.x - named("CardSlot2").transform().position.x,
                    180);
    EXPECT_EQ(named("PauseButton").require<host::Widget>().size, (host::Vec3{120, 130, 0}));
    EXPECT_EQ(warnings(), "");
}

TEST_F(LayoutFile, ABadLineIsReportedWithItsFileAndLineAndThePieceKeepsItsPlace) {
    struct Case {
        const char* line;  // replaces "TeamScreen.Cards.width = 170"; empty: the line goes
        const char* message;
        bool at_line;  // the message names the line (a missing line has none)
    };
    const Case cases[] = {
        {"TeamScreen.Cards.width = 0",
         "expected a number of at least 1 for TeamScreen.Cards.width, got `0`; using 170", true},
        {"TeamScreen.Cards.width = 2000",
         "expected a number of at most 1920 for TeamScreen.Cards.width, got `2000`; using 170", true},
        {"TeamScreen.Cards.width = wide", "expected a number for TeamScreen.Cards.width, got `wide`", true},
        {"TeamScreen.Cards.widht = 150", "no value named `TeamScreen.Cards.widht`", true},
        {"", "missing `TeamScreen.Cards.width = number`; using 170", false},
    };
    const std::string original = text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        text = original;
        const size_t from = engine.log().warnings().size();
        const int line = rewrite("TeamScreen.Cards.width = 170", c.line);
        ASSERT_TRUE(engine.load_scene_now("Teamselected"));
        const std::string file = (root / "tuning/layout.txt").string();
        const std::string where = c.at_line ? file + ":" + std::to_string(line) : file;
        EXPECT_NE(warnings(from).find(where + ": " + c.message + "\n"), std::string::npos) << warnings(from);
        EXPECT_FLOAT_EQ(named("Card1").require<host::Widget>().size.x, 170);
    }
}

}  // namespace
