// picture_pixels.cpp: opacity, solid borders, painted tints and mirror images of picture rasters.
#include "platform/sdl/picture_pixels.h"

#include <algorithm>

namespace platform_sdl {

bool fully_opaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (s->format->BytesPerPixel != 4 || s->w < 3 || s->h < 3) return false;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 1; y + 1 < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 1; x + 1 < s->w; ++x)
            if ((row[x] & s->format->Amask) != s->format->Amask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

void solid_border(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || s->w < 3 || s->h < 3) return;
    SDL_LockSurface(s);
    auto row = [&](int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    };
    const uint32_t a = s->format->Amask;
    for (int y = 1; y + 1 < s->h; ++y) {
        uint32_t* r = row(y);
        r[0] = r[1] | a;
        r[s->w - 1] = r[s->w - 2] | a;
    }
    for (int x = 0; x < s->w; ++x) {
        row(0)[x] = row(1)[x] | a;
        row(s->h - 1)[x] = row(s->h - 2)[x] | a;
    }
    SDL_UnlockSurface(s);
}

void paint_tint(SDL_Surface* s, uint32_t rgb) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    const uint32_t tr = (rgb >> 16) & 255, tg = (rgb >> 8) & 255, tb = rgb & 255;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x];
            uint32_t r = ((p >> 16) & 255) * tr / 255, g = ((p >> 8) & 255) * tg / 255,
                     b = (p & 255) * tb / 255;
            row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(s);
}

void mirror_surface(SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        std::reverse(row, row + s->w);
    }
    SDL_UnlockSurface(s);
}

}  // namespace platform_sdl
