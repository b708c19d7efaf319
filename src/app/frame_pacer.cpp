// frame_pacer.cpp: the wall-time account of the interactive loops.
#include "app/frame_pacer.h"

#include <algorithm>

#include "host/clock.h"
#include "host/engine.h"

namespace app {

void FramePacer::reset(double now) {
    last_ = now;
    owed_ = 0;
}

int FramePacer::advance(double now) {
    // A clock that steps back (it should not) owes nothing rather than a negative debt.
    owed_ += std::clamp(now - last_, 0.0, kMaxGap);
    last_ = now;
    int due = 0;
    // Taken out one frame at a time, as the loops always did, so the carried remainder is the
    // same to the last bit.
    while (owed_ >= host::Clock::kFixedStep) {
        owed_ -= host::Clock::kFixedStep;
        ++due;
    }
    return due;
}

double FramePacer::until_next() const {
    return std::max(0.0, host::Clock::kFixedStep - owed_);
}

int FramePacer::run_due_frames(host::Engine& engine, double now, const std::function<bool()>& held) {
    const int due = advance(now);
    int ran = 0;
    for (; ran < due && !engine.quit_requested(); ++ran) {
        engine.set_primary_touch_held(held());
        engine.step_shown_frame();
    }
    return ran;
}

}  // namespace app
