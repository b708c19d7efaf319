// lane_number.cpp: one drift per frame and one timer per number, for both sides. Showing the number
// again every frame and drifting every frame gives the same course as a new timed run every frame
// would: each frame moves once, and only the first run's fade and removal are ever seen.
#include "battle/lane/lane_number.h"

#include "host/clock.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace game {

template <class Side>
void LaneNumber<Side>::activate() {
    number_.show(text_.of(object()).text, damage);
    // The timer starts in the frame of activation, which is also the frame of the first
    // per-frame step, so its second and its two seconds count from the first frame.
    start(ShowingDamage());
}

template <class Side>
void LaneNumber<Side>::update() {
    number_.show(text_.of(object()).text, damage);
    drift_and_grow(object(), kDriftX, kDriftY, time().frame_time);
}

template <class Side>
host::Routine LaneNumber<Side>::ShowingDamage() {
    co_await host::wait_game(kFloatSeen);
    fade_out(object());
    scene().remove(object(), 1.0);
}

template class LaneNumber<GuardianSide>;
template class LaneNumber<VoidSide>;

}  // namespace game
