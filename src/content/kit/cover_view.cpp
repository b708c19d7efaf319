// cover_view.cpp: a full-view picture that covers the view on any screen shape; see cover_view.h.
#include "content/kit/cover_view.h"

#include <algorithm>

#include "host/game_api.h"
#include "host/widgets.h"

namespace content {

float CoverView::factor(host::Vec2 view) {
    return std::max({1.0f, view.x / host::GameApi::kCanvasWidth, view.y / host::GameApi::kCanvasHeight});
}

void CoverView::update() {
    host::Sprite* sprite = object().get<host::Sprite>();
    if (!sprite) return;
    const float k = factor(engine().view_size());
    sprite->size = {base.x * k, base.y * k, base.z};
}

}  // namespace content

HOST_REGISTER(content::CoverView);
