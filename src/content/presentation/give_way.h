// give_way.h: hides a canvas piece while a world panel shows where it stands. Canvas widgets are
// drawn over the world, so a widget in the way would cover the panel (the team page's stage
// preview and its gift panel share the right half). Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace content {

class GiveWay final : public host::Behaviour {
public:
    host::Ref<host::GameObject> piece;  // shown exactly while `panel` is not
    host::Ref<host::GameObject> panel;

    void activate() override { update(); }
    void update() override { piece->set_active(!panel->active_self()); }
};
HOST_FIELDS(GiveWay, piece, panel);

}  // namespace content
