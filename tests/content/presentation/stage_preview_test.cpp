// The previews of a stage say what its battle will say: the team page's advice is the defeat
// panels' advice word for word and marks the Guardians it names, and the map, the team page and
// the battle's stage set-up agree on what the stage sends, on every stage.
#include "content/presentation/stage_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/presentation/defeat_tip.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/widgets.h"
#include "meta/stage_management.h"

namespace {

struct StagePreviews : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    void SetUp() override { content::register_scenes(engine); }
    void TearDown() override { engine.set_time_scale(1); }
    host::GameObject& named(const std::string& name) {
        host::GameObject* o = engine.scene().find_any(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    void open(int32_t stage, const char* scene) {
        storage.set_int("NumberOfStage", stage);
        ASSERT_TRUE(engine.load_scene_now(scene));
        engine.step();
    }
};

TEST_F(StagePreviews, TheTeamPageSaysWhatTheBattleSendsAndWhatItsDefeatPanelsAdvise) {
    std::vector<std::vector<std::string>> on_map;
    ASSERT_TRUE(engine.load_scene_now(4));
    engine.step();
    for (int stage = 1; stage <= 6; ++stage)
        on_map.push_back(named("StagePreview" + std::to_string(stage)).require<content::StagePreview>().sent);

    for (int32_t stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        open(stage, "Teamselected");
        const auto& preview_now = named("StagePreview").require<content::StagePreview>();
        const std::vector<std::string> preview_sent = preview_now.sent;
        const std::vector<int32_t> counters = preview_now.counters;
        const std::string advice = named("StagePreviewTip").require<host::Text>().text;
        std::vector<bool> marked;
        for (int n = 1; n <= 4; ++n)
            marked.push_back(named("Card" + std::to_string(n) + "Counter").active_self());

        open(stage, "Battle");
        std::vector<std::string> sent;
        for (host::GameObject* t :
             game::templates_sent(named("StageManager").require<game::StageManagement>())) {
            if (std::find(sent.begin(), sent.end(), t->name()) == sent.end()) sent.push_back(t->name());
        }
        EXPECT_EQ(preview_sent, sent);
        EXPECT_EQ(on_map[static_cast<size_t>(stage - 1)], sent);
        // The defeat panels' advice, written in the battle's first frame.
        const std::string tip = named("DefeatTip").require<host::Text>().text;
        EXPECT_FALSE(tip.empty()) << "every stage has a Guardian that beats it";
        EXPECT_EQ(advice, tip);
        for (int n = 1; n <= 4; ++n) {
            const bool in_counters = std::find(counters.begin(), counters.end(), n) != counters.end();
            EXPECT_EQ(marked[static_cast<size_t>(n - 1)], in_counters) << "card " << n;
        }
        // The marked Guardians are the ones the advice names (by their English names).
        const char* english[] = {"Skull", "Zet", "Novil", "Alexis"};
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(tip.find(english[n - 1]) != std::string::npos, marked[static_cast<size_t>(n - 1)])
                << english[n - 1];
    }
}

}  // namespace
