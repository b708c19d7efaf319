// routine.cpp: arming a routine's wait against the engine's clocks.
#include "host/routine.h"

#include "host/clock.h"

namespace host {

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.waiting = clock_kind;
    const Clock* c = p.clock;
    if (!c) return;
    p.armed_frame = c->frame;
    switch (clock_kind) {
        case WaitClock::game:
            p.deadline = c->game_time + seconds;
            break;
        case WaitClock::real:
            p.deadline = until ? seconds : c->real_time + seconds;
            break;
        // Half a frame ahead: due in the next frame, whatever the rounding.
        case WaitClock::frame:
            p.deadline = c->real_time + Clock::kFixedStep * 0.5;
            break;
        case WaitClock::none:
            break;
    }
}

}  // namespace host
