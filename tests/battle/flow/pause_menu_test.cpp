// Tests of the battle's pause and end menus: which panels each operation shows and hides, the
// time scale and GameIsPause, and the three ways out of a battle: the keys each deletes, the
// loading flags, stage unlocking, and arriving on the stage map at normal speed.
#include "battle/flow/pause_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/engine.h"
#include "meta/stage_management.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace {

using namespace host;
using game::PauseMenu;

// One engine serves a whole test, while SetUp rebuilds the battle scene in it. Tests with a table
// of rows call SetUp again for each row, so scene, menu and panels hold only until the next SetUp,
// which points them at the new scene. The storage stands before the engine because members are
// built in order and the engine is given it.
struct PauseMenuTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene* scene = nullptr;
    PauseMenu* menu = nullptr;
    std::map<std::string, GameObject*> panels;

    void SetUp() override {
        engine.set_time_scale(1);
        // Five flags true and one false, where a way out must leave one true and five false: one
        // that never wrote the flags would fail in LeaveTest.
        game::Loading::SetFlags(engine.game(), true, true, false, true, true,
                                true);  // stale values from elsewhere
        build_battle(*(scene = &engine.replace_scene("Battle", game::scenes::kBattle)));
    }
    void TearDown() override { engine.set_time_scale(1); }

    void build_battle(Scene& s) {
        GameObject& button = s.create("PauseButton");
        menu = &button.add<PauseMenu>();
        for (const char* name : {"PauseMenuUI", "EndmenuUI", "BadEndMenuUI", "OptionMenu", "ToturialMenuUI",
                                 "ToturialMenuUItest"}) {
            GameObject& p = s.create(name);
            // All panels start hidden, so a name in shown() is there because an operation showed
            // it.
            p.set_active(false);
            panels[name] = &p;
        }
        menu->PauseMenuUI = panels["PauseMenuUI"];
        menu->EndmenuUI = panels["EndmenuUI"];
        menu->BadEndMenuUI = panels["BadEndMenuUI"];
        menu->OptionMenu = panels["OptionMenu"];
        menu->ToturialMenuUI = panels["ToturialMenuUI"];
        menu->ToturialMenuUItest = panels["ToturialMenuUItest"];
    }
    // Runs the operation by name through the engine, "Pause" becoming "PauseMenu.Pause", so the
    // lookup by name is tested as well. A failed assertion here leaves only this helper, and the
    // calling test goes on.
    void call(const std::string& op) {
        ASSERT_TRUE(engine.call_operation(*scene->find("PauseButton"), "PauseMenu." + op)) << op;
    }
    // The names come in the map's sorted order, not in the order of showing, so expected lists
    // must be sorted too: BadEndMenuUI before EndmenuUI, ToturialMenuUI before ToturialMenuUItest.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (auto& [name, p] : panels)
            if (p->active_self()) out.push_back(name);
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(PauseMenuTest, EachOperationShowsHidesAndStopsAsItsRowSays) {
    struct Row {
        std::vector<std::string> ops;
        Names shown;
        float time_scale;
        bool paused;
    };
    // Menu and Toturial take the place of PauseMenuUI with time still stopped, while Ending and
    // BadEnding add their panel beside it. ResumeEnding hides EndmenuUI but leaves
    // ToturialMenuUItest up.
    const std::vector<Row> rows = {
        {{"Pause"}, {"PauseMenuUI"}, 0, true},
        {{"Pause", "Resume"}, {}, 1, false},
        {{"Pause", "Menu"}, {"OptionMenu"}, 0, true},
        {{"Pause", "Toturial"}, {"ToturialMenuUI"}, 0, true},
        {{"Pause", "Toturial", "BackfromToturialToPauseMenu"}, {"PauseMenuUI"}, 0, true},
        {{"Ending"}, {"EndmenuUI", "ToturialMenuUItest"}, 0, true},
        {{"Ending", "ResumeEnding"}, {"ToturialMenuUItest"}, 1, false},
        {{"BadEnding"}, {"BadEndMenuUI"}, 0, true},
        {{"Pause", "BadEnding"}, {"BadEndMenuUI", "PauseMenuUI"}, 0, true},
        {{"Pause", "Ending"}, {"EndmenuUI", "PauseMenuUI", "ToturialMenuUItest"}, 0, true},
        {{"Ending", "Ending"}, {"EndmenuUI", "ToturialMenuUItest"}, 0, true},
    };
    for (const Row& row : rows) {
        std::string label;
        for (auto& op : row.ops) label += op + " ";
        // Without a new scene and time scale 1 for each row, the panels and the stop left by one
        // row would count in the next.
        SetUp();
        for (auto& op : row.ops) call(op);
        EXPECT_EQ(shown(), row.shown) << label;
        EXPECT_FLOAT_EQ(engine.time_scale(), row.time_scale) << label;
        EXPECT_EQ(menu->GameIsPause, row.paused) << label;
    }
    EXPECT_TRUE(engine.log().warnings().empty());
}

// The 120 frames at time scale 0 add nothing and are not made up later: the 60 frames after Resume
// add 60 * 1/60 = 1 second. The small tolerance covers the rounding of 60 additions.
TEST_F(PauseMenuTest, APauseStopsGameTimeAndResumeGoesOnFromWhereItStood) {
    for (int i = 0; i < 30; ++i) engine.step();
    const double before = engine.clock().game_time;
    call("Pause");
    for (int i = 0; i < 120; ++i) engine.step();
    EXPECT_DOUBLE_EQ(engine.clock().game_time, before);
    call("Resume");
    for (int i = 0; i < 60; ++i) engine.step();
    EXPECT_NEAR(engine.clock().game_time, before + 1.0, 1e-9);
}

// The catalogue the ways out travel through: the loading scene and the stage map.
struct LeaveTest : PauseMenuTest {
    void SetUp() override {
        PauseMenuTest::SetUp();
        // The scenes added here outlast the battle scene, and SetUp runs again on the same engine,
        // so they are registered the first time only.
        if (!engine.has_scene(game::scenes::kLoading)) {
            engine.add_scene(game::scenes::kLoading, "Loading",
                             [](Scene& s) { s.create("Loader").add<game::Loading>(); });
            engine.add_scene(game::scenes::kStageMap, "StageMap", [](Scene& s) { s.create("Map"); });
        }
        GameObject& manager = scene->create("StageManager");
        manager.add<game::StageManagement>();
        // This points into the current scene's StageManagement, so a test must write *stage after
        // its latest SetUp, not before.
        stage = &manager.get<game::StageManagement>()->Number;
        for (const char* key : {"No1", "No2", "No3", "No4", "No5", "GiftNo1", "GiftNo2"})
            storage.set_int(key, 2);
        storage.set_int("NumberOfStage", 0);  // the stage set-up then switches no spawner on
        storage.set_int("GetGold", 17);
    }
    int32_t* stage = nullptr;
    bool present(const char* key) { return storage.lookup(key).has_value(); }
    // Keeps the order of the list below, which the expected names must follow. UnlockedStage is
    // not listed, so NextStage may write it without changing the result.
    Names present_keys() {
        Names out;
        for (const char* key :
             {"No1", "No2", "No3", "No4", "No5", "GiftNo1", "GiftNo2", "NumberOfStage", "GetGold"})
            if (present(key)) out.push_back(key);
        return out;
    }
};

TEST_F(LeaveTest, EachWayOutDeletesItsOwnKeysAndReachesTheStageMapAtNormalSpeed) {
    struct Row {
        const char* before;  // the stop the player leaves from
        const char* op;
        Names kept;
    };
    // All three delete No1 to No4 and keep No5. Only Quit keeps the two gift keys.
    const std::vector<Row> rows = {
        {"Pause", "Quit", {"No5", "GiftNo1", "GiftNo2", "NumberOfStage", "GetGold"}},
        {"BadEnding", "GiveUp", {"No5", "NumberOfStage", "GetGold"}},
        {"Ending", "NextStage", {"No5", "NumberOfStage", "GetGold"}},
    };
    for (const Row& row : rows) {
        SetUp();
        // Stops time first, so the time scale of 1 found below is the work of the way out.
        call(row.before);
        call(row.op);
        EXPECT_EQ(present_keys(), row.kept) << row.op;
        EXPECT_FALSE(game::Loading::flags(engine.game()).FormMainMenu);
        EXPECT_FALSE(game::Loading::flags(engine.game()).FormTeamSelected);
        EXPECT_TRUE(game::Loading::flags(engine.game()).FormGamePlay);
        EXPECT_FALSE(game::Loading::flags(engine.game()).ToGuardianScene);
        EXPECT_FALSE(game::Loading::flags(engine.game()).ToGiftScene);
        EXPECT_FALSE(game::Loading::flags(engine.game()).ToSummonScene);
        EXPECT_FLOAT_EQ(engine.time_scale(), 1.0f) << row.op;
        // The menu and panels belong to the battle scene, so they are checked before the step that
        // replaces it.
        EXPECT_FALSE(menu->GameIsPause);
        EXPECT_FALSE(panels["PauseMenuUI"]->active_self());
        EXPECT_EQ(engine.scene().index(), game::scenes::kBattle) << "the load waits for the frame's end";

        engine.step();
        EXPECT_EQ(engine.scene().index(), game::scenes::kLoading) << row.op;
        // The limit of 600 frames ends the wait if loading never finishes, and the scene check
        // after it then fails.
        int frames = 0;
        while (engine.scene().index() == game::scenes::kLoading && frames < 600) engine.step(), ++frames;
        EXPECT_EQ(engine.scene().index(), game::scenes::kStageMap) << row.op;
        EXPECT_NEAR(frames, 4 * 60, 2) << "the loading scene's 4 seconds run at normal speed";
        EXPECT_TRUE(engine.log().warnings().empty()) << row.op;
    }
}

TEST_F(LeaveTest, NextStageOpensTheStageAfterAWonFrontierStageOnly) {
    struct Row {
        int32_t stage;
        std::optional<int32_t> unlocked_before;
        // Empty means that the key stays as it was before, not that it is absent.
        std::optional<int32_t> unlocked_after;
    };
    // A won stage from 1 to 5 opens the next one unless a later stage is already open: stage 5
    // with 2 open gives 6, but stage 3 with 4 open leaves 4. Stages 0 and 6 change nothing.
    const std::vector<Row> rows = {
        {2, std::nullopt, 3},
        {1, std::nullopt, 2},
        {1, 1, 2},
        {5, 5, 6},
        {5, 2, 6},
        {3, 5, std::nullopt},
        {3, 4, std::nullopt},
        {6, 6, std::nullopt},
        {0, 3, std::nullopt},
        {6, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SetUp();
        // SetUp does not touch this key, so the value from the previous row has to go first.
        storage.delete_key("UnlockedStage");
        if (row.unlocked_before) storage.set_int("UnlockedStage", *row.unlocked_before);
        *stage = row.stage;
        call("NextStage");
        const std::optional<int32_t> expected = row.unlocked_after ? row.unlocked_after : row.unlocked_before;
        auto value = storage.lookup("UnlockedStage");
        // Ends the test on a mismatch, before an empty value could be read below.
        ASSERT_EQ(value.has_value(), expected.has_value()) << "stage " << row.stage;
        if (expected) {
            EXPECT_EQ(std::get<int32_t>(*value), *expected)
                << "stage " << row.stage << ", frontier " << row.unlocked_before.value_or(0);
        }
    }
}

// Stage 2 with no UnlockedStage is a case where NextStage would write 3, so the missing key tells
// the ways out apart. SetUp does not delete the key between the two halves.
TEST_F(LeaveTest, QuitAndGiveUpNeverUnlockAStage) {
    *stage = 2;
    call("Quit");
    EXPECT_FALSE(present("UnlockedStage"));
    SetUp();
    *stage = 2;
    call("GiveUp");
    EXPECT_FALSE(present("UnlockedStage"));
}

}  // namespace
