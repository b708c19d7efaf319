// renderer_parts.h: small helpers shared by the renderer's files (renderer*.cpp), not part of its
// interface.
#pragma once

#include <SDL2/SDL.h>

#include "host/math.h"

namespace platform_sdl {

inline constexpr float kPi = 3.14159265358979f;

inline SDL_Color sdl(host::Color c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace platform_sdl
