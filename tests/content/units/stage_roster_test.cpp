// A stage's roster, made apart from its battle for the pages that show the stage beforehand, holds
// what the battle of that stage holds: the same units sent, with the same numbers and elements
// under that stage's tuning, the Guardians at the levels bought, and so the same Guardians that
// beat them.
#include "content/units/stage_roster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "content/presentation/stage_counters.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"

namespace {

// What a unit template brings to a fight, in words, for comparing two of them.
std::string unit_line(const host::GameObject& t) {
    if (const auto* v = t.get<game::Character2>())
        return t.name() + " hp " + std::to_string(v->hp) + " damage " + std::to_string(v->damage) +
               " speed " + std::to_string(v->speedtrue) + " range " + std::to_string(v->RayRange) +
               " elements " + std::to_string(v->Fire) + std::to_string(v->Water) + std::to_string(v->Wind) +
               std::to_string(v->Earth);
    if (const auto* g = t.get<game::Character1>())
        return t.name() + " hp " + std::to_string(g->hp) + " damage " + std::to_string(g->damage) +
               " elements " + std::to_string(g->Fire) + std::to_string(g->Water) + std::to_string(g->Wind) +
               std::to_string(g->Earth);
    return t.name() + " (no unit)";
}

struct Seen {
    std::vector<std::string> sent;       // unit_line of each template sent
    std::vector<std::string> guardians;  // unit_line of each Guardian template
    std::vector<size_t> counters;
};

// Levels bought on the Guardian page, which the battle's Guardians take.
void buy_levels(host::Storage& save) {
    save.set_int("Level1", 3);
    save.set_int("Level4", 5);
}

// The battle of `stage` as the game builds it, after its first frame.
Seen battle_of(int32_t stage) {
    host::MemoryStorage storage;
    buy_levels(storage);
    host::Engine engine{storage};
    content::register_scenes(engine);
    storage.set_int("NumberOfStage", stage);
    EXPECT_TRUE(engine.load_scene_now(3));
    engine.step();
    host::Scene& scene = engine.scene();
    auto& stages = scene.find("StageManager")->require<game::StageManagement>();
    std::vector<host::Ref<host::GameObject>> guardians;
    for (const char* name : {"Skull", "Zet", "Novil", "Alexis"})
        guardians.emplace_back(scene.find_template(name));
    Seen seen;
    for (host::GameObject* t : game::templates_sent(stages)) seen.sent.push_back(unit_line(*t));
    for (auto& g : guardians) seen.guardians.push_back(unit_line(*g));
    seen.counters = content::counter_guardians(game::templates_sent(stages), guardians);
    return seen;
}

// The rosters of every stage, made one after another in one scene, as the stage map makes them.
std::vector<Seen> rosters(const std::vector<int32_t>& stages) {
    host::MemoryStorage storage;
    buy_levels(storage);
    host::Engine engine{storage};
    host::Scene& scene = engine.replace_scene();
    const content::LaneEffects fx = content::make_lane_effects(scene);
    std::vector<Seen> all;
    for (int32_t stage : stages) {
        content::StageRoster r = content::make_stage_roster(scene, fx, stage);
        Seen seen;
        const std::vector<host::GameObject*> sent = game::templates_sent(*r.stages);
        for (host::GameObject* t : sent) seen.sent.push_back(unit_line(*t));
        for (auto& g : r.guardians) seen.guardians.push_back(unit_line(*g));
        seen.counters = content::counter_guardians(sent, r.guardians);
        all.push_back(seen);
    }
    EXPECT_TRUE(engine.log().warnings().empty()) << ::testing::PrintToString(engine.log().warnings());
    return all;
}

TEST(StageRoster, EachStageSendsWhatItsBattleSendsWithThatStagesTuning) {
    const std::vector<int32_t> stages{1, 2, 3, 4, 5, 6, 0, 7};
    const std::vector<Seen> made = rosters(stages);
    for (size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(stages[i]));
        const Seen battle = battle_of(stages[i]);
        EXPECT_EQ(made[i].sent, battle.sent);
        EXPECT_EQ(made[i].guardians, battle.guardians);
        EXPECT_EQ(made[i].counters, battle.counters);
    }
}

TEST(StageRoster, NamesTheTemplatesOfTheStageTable) {
    const std::vector<Seen> made = rosters({2, 4, 5, 6, 0});
    auto names = [](const Seen& s) {
        std::vector<std::string> out;
        for (const std::string& line : s.sent) out.push_back(line.substr(0, line.find(' ')));
        return out;
    };
    EXPECT_EQ(names(made[0]), (std::vector<std::string>{"VoidBrute"}));
    EXPECT_EQ(names(made[1]), (std::vector<std::string>{"VoidBrute", "VoidKnight"}));
    EXPECT_EQ(names(made[2]), (std::vector<std::string>{"VoidWisp", "VoidKnight"}));
    EXPECT_EQ(names(made[3]), (std::vector<std::string>{"VoidBoss"}));
    EXPECT_TRUE(made[4].sent.empty());
}

}  // namespace
