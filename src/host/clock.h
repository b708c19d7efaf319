// clock.h: the two clocks of the frame loop. Fixed frames of 1/60 s of real time; the frame time
// is that times the one global time scale, and game time sums frame time.
#pragma once

#include <cstdint>

namespace host {

struct Clock {
    static constexpr double kFixedStep = 1.0 / 60.0;

    double game_time = 0;  // sum of frame times
    double real_time = 0;  // sum of real frame times
    float frame_time = 0;  // this frame: kFixedStep * time_scale
    float real_frame_time = 0;
    uint64_t frame = 0;  // frames run so far
    // The global time scale. It belongs to the engine, not a scene: scene loads leave it alone.
    float time_scale = 1;

    void advance() {
        real_frame_time = static_cast<float>(kFixedStep);
        frame_time = static_cast<float>(kFixedStep * time_scale);
        real_time += kFixedStep;
        game_time += kFixedStep * time_scale;
        ++frame;
    }
};

}  // namespace host
