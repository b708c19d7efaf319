// catalogue.cpp: which scene has which index and name.
#include "content/presentation/save_notice.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "state/scene_ids.h"

namespace content {

const std::vector<SceneRow>& scene_catalogue() {
    namespace ids = game::scenes;
    static const std::vector<SceneRow> rows{
        {-1, "LaneTest", build_lane_test},
        {ids::kTitleMenu, "TitleMenu", build_title_menu},
        {ids::kHub, "Hub", build_hub},
        {ids::kBattle, "Battle", build_battle},
        {ids::kStageMap, "StageMap", build_stage_map},
        {ids::kLoading, "Loading", build_loading},
        {ids::kGuardian, "Guardians", build_guardian_page},
        {ids::kGift, "Gifts", build_gift_page},
        {ids::kSummon, "Summoning", build_summon_page},
        {ids::kStory, "Story", build_story},
        {ids::kNameEntry, "NameEntry", build_name_entry},
        // Reached by its name only: no code loads it by an index.
        {-1, ids::kTeamSelected, build_team_selected},
        // The closing story after the first win of the last stage, by its name too.
        {-1, ids::kEnding, build_ending},
    };
    return rows;
}

void register_scenes(host::Engine& engine) {
    // Every scene shows the save's problems over its own widgets.
    for (const SceneRow& row : scene_catalogue())
        engine.add_scene(row.index, row.name, [build = row.build](host::Scene& scene) {
            build(scene);
            add_save_notice(scene);
        });
}

}  // namespace content
