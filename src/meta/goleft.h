// goleft.h: the stage map's camera arrows. The map has three camera pages; each arrow moves the
// camera one page, and the arrow that would leave the map is hidden. Depends on host/ only.
#pragma once

#include <cstdint>

#include "host/behaviour.h"

namespace game {

class Goleft final : public host::Behaviour {
public:
    host::Ref<host::GameObject> cam;  // the map's camera
    int32_t loca = 0;
    host::Ref<host::GameObject> leftbutton;
    host::Ref<host::GameObject> rightbutton;

    void activate() override;
    void update() override;
    void left();
    void right();
};
HOST_FIELDS(Goleft, cam, loca, leftbutton, rightbutton);
HOST_OPERATIONS(Goleft, left, right);

}  // namespace game
