// drawing_size.h: how many pixels a window's frames are drawn at. A high-density screen shows a
// window's points with 2, 3 or more pixels each; past twice its points the eye does not see a
// difference at arm's length, while every raster and frame costs the square of the density. No SDL.
#pragma once

namespace platform_sdl {

struct DrawingSize {
    int w = 1, h = 1;
    bool operator==(const DrawingSize&) const = default;
};

// The window's own pixels, or fewer: at most `max_density` pixels a point across and down, with
// the pixels' shape kept (one factor for both sides) and never more than the window has. A size
// that is 0 or negative (a window being made or minimised) counts as 1.
DrawingSize drawing_size(int points_w, int points_h, int pixels_w, int pixels_h, float max_density = 2);

}  // namespace platform_sdl
