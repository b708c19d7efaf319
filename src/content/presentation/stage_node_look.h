// stage_node_look.h: a stage button of the map shows an open or a locked node picture, following
// whether the map has opened its stage. Only the picture: the red tint of the newest stage is the
// map's own. Depends on host/ and meta/go_to_team_selected.h.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class StageNodeLook final : public host::Behaviour {
public:
    host::Picture open_picture{"stage_node"};
    host::Picture locked_picture{"stage_node_locked"};

    void update() override;
};
HOST_FIELDS(StageNodeLook, open_picture, locked_picture);

}  // namespace content
