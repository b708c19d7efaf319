// cover_view.h: keeps a full-view picture covering the camera's view on any screen shape. Scenes
// are laid out for a 16:9 canvas; on a wider screen (20:9, 21:9) the canvas widens, and on a taller
// one (4:3) the world shows above and below it, so a picture sized for 16:9 would leave the edges
// of the view bare (or show what lies beside it). Every frame the Sprite on this object takes
// `base` (its size at 16:9) scaled alike on both axes by the view's growth (Engine::view_size),
// its proportions kept. Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/math.h"

namespace content {

class CoverView final : public host::Behaviour {
public:
    host::Vec3 base{};

    void activate() override { update(); }
    void preview() override { update(); }
    void update() override;

    // The factor a 16:9 picture grows by to cover a view of this size (reference pixels).
    static float factor(host::Vec2 view);
};
HOST_FIELDS(CoverView, base);

// How far a screen's shape can widen the view, as a share of the 16:9 view's width: a picture
// waiting beside the view stands this far out (21:9 and a margin) to stay out of sight.
inline constexpr float kWidestView = 21.0f / 16.0f * 1.03f;
// The same upward and downward: a 4:3 screen shows the world a third taller than a 16:9 one.
inline constexpr float kTallestView = 16.0f / 12.0f * 1.03f;
// How far two pictures that continue each other side by side overlap, in world units, so that
// rounding their edges to whole pixels never leaves a hairline between them.
inline constexpr float kSeamOverlap = 0.02f;

}  // namespace content
