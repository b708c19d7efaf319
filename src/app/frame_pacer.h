// frame_pacer.h: how a loop driven by wall time keeps the game on its fixed 1/60 s frames, for the
// window and the browser page alike. Each shown frame adds the wall time since the last one to an
// account and runs as many fixed frames as the account holds; what is left over (less than one
// frame) carries to the next shown frame, so a display at 50 or 144 Hz still gets 60 game frames a
// second. A long gap (a laptop lid, a tab in the background, a phone waking up, a debugger) counts
// for at most kMaxGap: the game resumes where it was instead of racing through seconds of frames.
//
// Depends on the host's engine (it steps it) and nothing of any platform: the caller reads its
// own clock and passes seconds.
#pragma once

#include <functional>

namespace host {
class Engine;
}

namespace app {

class FramePacer {
public:
    // The most wall time one shown frame catches up on: 15 fixed frames.
    static constexpr double kMaxGap = 0.25;

    // Starts the account at `now` (seconds on any steady clock) with nothing owed; also after a
    // pause, so the time away is not caught up on.
    void reset(double now);
    // Adds the time since the last call (at most kMaxGap) and takes out the fixed frames it pays
    // for: their count.
    int advance(double now);
    // The time still owed that pays for no whole frame yet.
    double owed() const { return owed_; }
    // Seconds until the next fixed frame is due: how long a loop without vsync may sleep.
    double until_next() const;

    // One shown frame of a loop: advances to `now` and runs the frames owed, each a shown frame
    // of the engine (two fixed frames in a battle's speed-up), stopping when the game asks to
    // quit. `held` gives the primary touch's state for each frame. Returns the frames run.
    int run_due_frames(host::Engine& engine, double now, const std::function<bool()>& held);

private:
    double last_ = 0, owed_ = 0;
};

}  // namespace app
