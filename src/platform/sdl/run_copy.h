// run_copy.h: a picture's pixels as runs, for blitting onto a 32-bit ARGB surface, and a
// see-through fill of one colour. Fully transparent pixels are skipped, opaque runs copied whole
// and see-through runs blended, each in one tight loop: faster than SDL's run-length blit, with
// SDL's own blend arithmetic.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform_sdl {

// The smallest rectangle holding every pixel that is not fully transparent (a 32-bit surface
// with alpha); empty when there is none. Pictures and text keep only this part.
SDL_Rect ink_bounds(SDL_Surface* s);

// Blends one colour (0xRRGGBB) at alpha `a` over the part of `r` on an ARGB8888 surface, as SDL
// blends a faded copy of a solid picture; false (drawing nothing) for any other format.
bool blend_fill(SDL_Surface* dst, SDL_Rect r, uint32_t rgb, uint32_t a);

class RunCopy {
public:
    // Runs of an ARGB8888 surface; null for any other format. Does not take the surface.
    static std::unique_ptr<RunCopy> make(SDL_Surface* s);
    int w() const { return w_; }
    int h() const { return h_; }
    // Blends the picture onto an ARGB8888 surface at (x, y), inside its clip rectangle; false
    // (drawing nothing) for any other format.
    bool blit(SDL_Surface* dst, int x, int y) const;

private:
    struct Run {
        int32_t x;    // first column
        int32_t n;    // pixels
        uint32_t at;  // first pixel in pixels_
        bool opaque;
    };
    int w_ = 0, h_ = 0;
    std::vector<uint32_t> rows_;  // row y's runs are runs_[rows_[y]] up to runs_[rows_[y + 1]]
    std::vector<Run> runs_;
    std::vector<uint32_t> pixels_;
};

}  // namespace platform_sdl
