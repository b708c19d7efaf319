// widen_with_view.h: keeps a widget that spans a 16:9 screen spanning a wider one. Widgets keep
// their size in reference pixels while a 20:9 or 21:9 screen widens the canvas, so a box laid over
// the whole width of a 16:9 screen leaves the sides bare (and what lies there shows beside it):
// every frame the target's width is `base` plus what the view has grown by across
// (Engine::view_size). The behaviour sits on an object of its own, not on the widget, which would
// then count as a control. Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/scene.h"

namespace content {

class WidenWithView final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Widened;  // the widget
    float base = 0;                       // its width on a 16:9 screen, in reference pixels

    void activate() override { update(); }
    void preview() override { update(); }
    void update() override;
};
HOST_FIELDS(WidenWithView, Widened, base);

}  // namespace content
