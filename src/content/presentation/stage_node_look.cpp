// stage_node_look.cpp: read every frame, since the map opens stages in its own set-up step.
#include "content/presentation/stage_node_look.h"

#include "meta/go_to_team_selected.h"

namespace content {

void StageNodeLook::update() {
    const bool open = object().require<game::GoToTeamSelected>().CanGoThisStage;
    object().require<host::Image>().sprite = open ? open_picture : locked_picture;
}

}  // namespace content

HOST_REGISTER(content::StageNodeLook);
