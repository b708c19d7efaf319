// pin_to_world.h: keeps a canvas widget over a point of the world, so that it scrolls with the
// camera like the world art around it (the stage map's buttons ride on the map). The widget must
// be a top-level widget anchored at the canvas's top-left corner. Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace content {

class PinToWorld final : public host::Behaviour {
public:
    host::Vec3 world;  // the world point the widget's pivot stays on

    void activate() override { follow(); }
    void update() override { follow(); }

private:
    void follow();
};
HOST_FIELDS(PinToWorld, world);

}  // namespace content
