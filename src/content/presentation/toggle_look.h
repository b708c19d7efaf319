// toggle_look.h: a toggle button's face follows its state: `on_picture` while the speed-up is on,
// `off_picture` while it is off, so that the player sees at a glance which it is. Depends on
// host/ and the battle's speed-up.
#pragma once

#include "battle/flow/game_speed.h"
#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class ToggleLook final : public host::Behaviour {
public:
    host::Ref<game::GameSpeed> toggle;
    host::Ref<host::Image> face;
    host::Picture off_picture{"button"};
    host::Picture on_picture{"button_lit"};

    void activate() override { update(); }
    void update() override { face->sprite = toggle->On ? on_picture : off_picture; }
};
HOST_FIELDS(ToggleLook, toggle, face, off_picture, on_picture);

}  // namespace content
