// scenes.h: the builders of the game's scenes and the catalogue that registers them.
#pragma once

#include <vector>

#include "host/scene.h"

namespace host {
class Engine;
}

namespace content {

// One row of the scene catalogue: the index the game's code loads the scene by (the constants of
// state/scene_ids.h; -1 for a scene reached by name only), its name, and its builder.
struct SceneRow {
    int index;
    const char* name;
    void (*build)(host::Scene&);
};

// Every scene of the game, and the lane test scene: the one list that registration, the tests'
// monkey and the soak test read. Adding a scene is its builder and a row here.
const std::vector<SceneRow>& scene_catalogue();

// Registers every scene of the catalogue with the engine.
void register_scenes(host::Engine& engine);

// The lane test scene: one Guardian and one Void unit facing each other on an open lane.
void build_lane_test(host::Scene& scene);

// The battle (3): the lane with both castles, the card bar dressed from the saved team, the mana
// bar, the timer, the enemy waves of the saved stage, and the pause and end-of-battle menus.
void build_battle(host::Scene& scene);

// The road between battles: the hub (1), the stage map (4), the loading scene (5), the hub's side
// pages (6 Guardians, 7 gifts, 8 summoning) and the team selection "Teamselected".
void build_hub(host::Scene& scene);
void build_stage_map(host::Scene& scene);
void build_loading(host::Scene& scene);
void build_guardian_page(host::Scene& scene);
void build_gift_page(host::Scene& scene);
void build_summon_page(host::Scene& scene);
void build_team_selected(host::Scene& scene);

// The way into the game: the title menu (0), the opening story (9) and the name entry (10).
void build_title_menu(host::Scene& scene);
void build_story(host::Scene& scene);
void build_ending(host::Scene& scene);  // the closing story
void build_name_entry(host::Scene& scene);

// The dialogue panel over the battle, with its sounds; `music` is the battle music's object, which
// on the boss stage waits for the dialogue to end. Built after the battle's screen, to lie over it.
void add_dialogue(host::Scene& scene, host::GameObject& music);

// The hub's name label, monkey and volume options, over the rest of the hub.
void add_hub_extras(host::Scene& scene);

}  // namespace content
