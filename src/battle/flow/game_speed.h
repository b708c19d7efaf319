// game_speed.h: the battle's speed-up toggle, on the button named "SpeedButton". While it is on,
// every shown frame runs two fixed frames of the whole game, so each rule still holds frame by
// frame and the battle plays twice as fast. It starts off with every battle, and while the time
// scale is 0 (the dialogue, a pause, an end panel) the game runs one frame a shown frame and a
// press changes nothing. Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class GameSpeed final : public host::Behaviour {
public:
    bool On = false;
    host::Ref<host::Image> Lamp;  // lit while on
    host::Color LampOn{255, 214, 92, 255};
    host::Color LampOff{120, 120, 150, 255};

    void update() override;
    void pressed() override;

private:
    bool stopped() const;
};
HOST_FIELDS(GameSpeed, On, Lamp, LampOn, LampOff);

}  // namespace game
