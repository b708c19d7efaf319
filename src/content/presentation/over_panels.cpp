// over_panels.cpp: world units turn into reference pixels at the canvas's height over the
// camera's, the scale the world keeps to the canvas on every screen.
#include "content/presentation/over_panels.h"

#include <cmath>

#include "host/game_api.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace content {

void OverPanels::update() {
    const float px = host::GameApi::kCanvasHeight / (2 * scene().camera.half_height);
    for (size_t i = 0; i < stand_ins.size(); ++i) {
        host::GameObject* stand_in = stand_ins[i].object();
        if (!stand_in) continue;
        host::GameObject* source = i < sources.size() ? sources[i].object() : nullptr;
        const host::Sprite* sprite = source && source->active() ? source->get<host::Sprite>() : nullptr;
        const bool shows = sprite && sprite->color.a > 0;
        if (stand_in->active() != shows) stand_in->set_active(shows);
        if (!shows) continue;
        const host::Vec2 at = engine().world_to_canvas(source->position());
        const host::Vec3 scale = source->lossy_scale();
        stand_in->transform().position = {at.x, at.y, 0};
        // The absolute value keeps the size positive when a source is flipped by a negative scale.
        stand_in->require<host::Widget>().size = {std::fabs(sprite->size.x * scale.x) * px,
                                                  std::fabs(sprite->size.y * scale.y) * px, 0};
        auto& image = stand_in->require<host::Image>();
        image.sprite = sprite->sprite;
        image.color = sprite->color;
    }
}

}  // namespace content

HOST_REGISTER(content::OverPanels);
