// renderer_parts.h: small helpers shared by the renderer's files (renderer*.cpp), not part of its
// interface.
#pragma once

#include <SDL2/SDL.h>

#include "host/math.h"

namespace platform_sdl {

inline constexpr float kPi = 3.14159265358979f;

// With smooth entry: the time a shown frame may spend on its steps and on making rasters and text
// blocks, together; what the steps leave is for making things, for what it draws first and then
// for the coming scene. With the steps of most frames, a slow phone (a processor slowed four
// times) draws such a frame inside one or two of its screen's refreshes.
inline constexpr double kFrameWorkSeconds = 0.010;

inline SDL_Color sdl(host::Color c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace platform_sdl
