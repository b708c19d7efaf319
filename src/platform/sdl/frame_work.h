// frame_work.h: the time one shown frame may spend making rasters and text blocks, shared by all
// that makes them in it: the pictures and the texts it draws, and those made ahead for the coming
// scene. Each alone keeping to a budget of its own let a frame spend all of them at once, on top
// of the steps that came before the drawing (a frame that built a scene made its pictures too).
// No SDL.
#pragma once

namespace platform_sdl {

struct FrameWork {
    bool limited = false;
    double budget = 0;  // seconds for the frame when limited (0 or less: nothing to spend)
    double spent = 0;   // seconds spent so far in the frame

    bool over() const { return limited && spent >= budget; }
    // Seconds still to spend (0 or less once over); with no limit, as good as endless.
    double left() const { return limited ? budget - spent : 1e9; }
};

}  // namespace platform_sdl
