// picture_pixels.cpp: a raster's finished copy (part, tint, mirror image, opacity) and solid
// borders.
#include "platform/sdl/picture_pixels.h"

#include <array>

namespace platform_sdl {

namespace {

uint32_t* row_of(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// ABGR to ARGB: red and blue change places.
inline uint32_t swap_red_blue(uint32_t p) {
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// One row: pixels converted (when `swap`) and tinted (through `lut`, when given), written forwards or
// backwards; returns the AND of the alphas of pixels [1, n - 1) of what was written, in order of
// the source.
template <bool kSwap, bool kTint, bool kMirror>
uint32_t copy_row(const uint32_t* in, uint32_t* out, int n, const std::array<uint32_t, 768>* lut) {
    uint32_t all = 0xFFFFFFFFu;
    for (int x = 0; x < n; ++x) {
        uint32_t p = in[x];
        if constexpr (kSwap) p = swap_red_blue(p);
        if constexpr (kTint)
            p = (p & 0xFF000000u) | (*lut)[(p >> 16) & 255] | (*lut)[256 + ((p >> 8) & 255)] |
                (*lut)[512 + (p & 255)];
        if constexpr (kMirror)
            out[n - 1 - x] = p;
        else
            out[x] = p;
        if (x > 0 && x + 1 < n) all &= p;
    }
    return all;
}

using RowCopy = uint32_t (*)(const uint32_t*, uint32_t*, int, const std::array<uint32_t, 768>*);

template <bool kSwap, bool kTint>
RowCopy pick_mirror(bool mirrored) {
    return mirrored ? copy_row<kSwap, kTint, true> : copy_row<kSwap, kTint, false>;
}

template <bool kSwap>
RowCopy pick_tint(bool tint, bool mirrored) {
    return tint ? pick_mirror<kSwap, true>(mirrored) : pick_mirror<kSwap, false>(mirrored);
}

}  // namespace

SDL_Surface* finished_copy(SDL_Surface* src, SDL_Rect from, uint32_t tint, bool mirrored, bool* opaque) {
    *opaque = false;
    if (!src) return nullptr;
    const Uint32 format = src->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) return nullptr;
    if (from.x < 0 || from.y < 0 || from.w < 1 || from.h < 1 || from.x + from.w > src->w ||
        from.y + from.h > src->h)
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, from.w, from.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // The tint as three tables, one a channel, each holding c * t / 255 in its place.
    tint &= 0xFFFFFFu;
    std::array<uint32_t, 768> lut{};
    const bool tinted = tint != 0xFFFFFFu;
    if (tinted)
        for (uint32_t c = 0; c < 256; ++c) {
            lut[c] = (c * ((tint >> 16) & 255) / 255) << 16;
            lut[256 + c] = (c * ((tint >> 8) & 255) / 255) << 8;
            lut[512 + c] = c * (tint & 255) / 255;
        }
    const RowCopy copy = format == SDL_PIXELFORMAT_ABGR8888 ? pick_tint<true>(tinted, mirrored)
                                                            : pick_tint<false>(tinted, mirrored);
    SDL_LockSurface(src);
    uint32_t all = 0xFFFFFFFFu;
    for (int y = 0; y < from.h; ++y) {
        const uint32_t a = copy(row_of(src, from.y + y) + from.x, row_of(out, y), from.w, &lut);
        if (y > 0 && y + 1 < from.h) all &= a;
    }
    SDL_UnlockSurface(src);
    *opaque = from.w >= 3 && from.h >= 3 && (all & 0xFF000000u) == 0xFF000000u;
    return out;
}

void solid_border(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || s->w < 3 || s->h < 3) return;
    SDL_LockSurface(s);
    const uint32_t a = s->format->Amask;
    for (int y = 1; y + 1 < s->h; ++y) {
        uint32_t* r = row_of(s, y);
        r[0] = r[1] | a;
        r[s->w - 1] = r[s->w - 2] | a;
    }
    for (int x = 0; x < s->w; ++x) {
        row_of(s, 0)[x] = row_of(s, 1)[x] | a;
        row_of(s, s->h - 1)[x] = row_of(s, s->h - 2)[x] | a;
    }
    SDL_UnlockSurface(s);
}

}  // namespace platform_sdl
