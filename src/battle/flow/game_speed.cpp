// game_speed.cpp: the speed-up, set again every frame from the toggle and the time scale.
#include "battle/flow/game_speed.h"

#include "host/game_api.h"

namespace game {

bool GameSpeed::stopped() const {
    return engine().time_scale() <= 0;
}

void GameSpeed::update() {
    engine().set_frames_per_shown_frame(On && !stopped() ? 2 : 1);
    if (Lamp) Lamp->color = On ? LampOn : LampOff;
}

void GameSpeed::pressed() {
    if (stopped()) return;
    On = !On;
    engine().set_frames_per_shown_frame(On ? 2 : 1);
}

}  // namespace game

HOST_REGISTER(game::GameSpeed);
