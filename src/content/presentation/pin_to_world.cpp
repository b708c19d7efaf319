// pin_to_world.cpp: the camera moves during input handling (the map's arrows), so following it in
// the per-frame step puts the widget in place before the frame is drawn.
#include "content/presentation/pin_to_world.h"

#include "host/game_api.h"

namespace content {

void PinToWorld::follow() {
    const host::Vec2 at = engine().world_to_canvas(world);
    object().transform().position = {at.x, at.y, 0};
}

}  // namespace content

HOST_REGISTER(content::PinToWorld);
