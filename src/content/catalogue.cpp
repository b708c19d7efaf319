// catalogue.cpp: which scene has which index and name.
#include "content/scenes.h"

namespace content {

void register_scenes(host::Engine& engine) {
    engine.add_scene(-1, "LaneTest", build_lane_test);
    engine.add_scene(0, "TitleMenu", build_title_menu);
    engine.add_scene(1, "Hub", build_hub);
    engine.add_scene(3, "Battle", build_battle);
    engine.add_scene(4, "StageMap", build_stage_map);
    engine.add_scene(5, "Loading", build_loading);
    engine.add_scene(6, "Guardians", build_guardian_page);
    engine.add_scene(7, "Gifts", build_gift_page);
    engine.add_scene(8, "Summoning", build_summon_page);
    engine.add_scene(9, "Story", build_story);
    engine.add_scene(10, "NameEntry", build_name_entry);
    // Reached by its name only: no code loads it by an index.
    engine.add_scene(-1, "Teamselected", build_team_selected);
    // The closing story after the first win of the last stage, by its name too.
    engine.add_scene(-1, "Ending", build_ending);
}

}  // namespace content
