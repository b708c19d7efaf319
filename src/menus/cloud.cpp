// cloud.cpp: the drift, along the strip's own axes.
#include "menus/cloud.h"

#include "host/clock.h"

namespace game {

void Cloud::update() {
    object().translate_self({-speed * time().frame_time, 0, 0});
}

}  // namespace game

HOST_REGISTER(game::Cloud);
