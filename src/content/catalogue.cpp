// catalogue.cpp: which scene has which index and name.
#include "content/save_notice.h"
#include "content/scenes.h"

namespace content {

namespace {

// Every scene shows the save's problems over its own widgets.
host::Engine::SceneBuilder with_save_notice(void (*build)(host::Scene&)) {
    return [build](host::Scene& scene) {
        build(scene);
        add_save_notice(scene);
    };
}

}  // namespace

void register_scenes(host::Engine& engine) {
    engine.add_scene(-1, "LaneTest", with_save_notice(build_lane_test));
    engine.add_scene(0, "TitleMenu", with_save_notice(build_title_menu));
    engine.add_scene(1, "Hub", with_save_notice(build_hub));
    engine.add_scene(3, "Battle", with_save_notice(build_battle));
    engine.add_scene(4, "StageMap", with_save_notice(build_stage_map));
    engine.add_scene(5, "Loading", with_save_notice(build_loading));
    engine.add_scene(6, "Guardians", with_save_notice(build_guardian_page));
    engine.add_scene(7, "Gifts", with_save_notice(build_gift_page));
    engine.add_scene(8, "Summoning", with_save_notice(build_summon_page));
    engine.add_scene(9, "Story", with_save_notice(build_story));
    engine.add_scene(10, "NameEntry", with_save_notice(build_name_entry));
    // Reached by its name only: no code loads it by an index.
    engine.add_scene(-1, "Teamselected", with_save_notice(build_team_selected));
    // The closing story after the first win of the last stage, by its name too.
    engine.add_scene(-1, "Ending", with_save_notice(build_ending));
}

}  // namespace content
