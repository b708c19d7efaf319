// widen_with_view.cpp: a widget as much wider than its 16:9 width as the view; see widen_with_view.h.
#include "content/presentation/widen_with_view.h"

#include <algorithm>

#include "host/game_api.h"
#include "host/widgets.h"

namespace content {

void WidenWithView::update() {
    auto& widget = Widened->require<host::Widget>();
    widget.size.x = base + std::max(0.0f, engine().view_size().x - host::GameApi::kCanvasWidth);
}

}  // namespace content

HOST_REGISTER(content::WidenWithView);
