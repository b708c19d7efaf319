// closing_story_gate.cpp: the closing story after the first win of the last stage.
#include "story/closing_story_gate.h"

#include "host/game_api.h"
#include "meta/stage_management.h"
#include "state/scene_ids.h"
#include "story/closing_story.h"

namespace game {

void ClosingStoryGate::pressed() {
    // Only on the way out of the battle: the button's operations asked for the loading scene.
    if (!engine().scene_load_requested()) return;
    const int32_t stage = find("StageManager").require<StageManagement>().Number;
    host::Storage& save = engine().storage();
    if (!closing_story_due(save, stage)) return;
    mark_closing_story_shown(save);
    engine().load_scene(scenes::kEnding);  // replaces the loading scene asked for
}

}  // namespace game

HOST_REGISTER(game::ClosingStoryGate);
