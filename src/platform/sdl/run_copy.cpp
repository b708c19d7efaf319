// run_copy.cpp: making and blitting the runs.
#include "platform/sdl/run_copy.h"

#include <algorithm>
#include <cstring>

namespace platform_sdl {

// Splits an ARGB8888 surface into per-row runs of opaque or see-through pixels and draws them
// clipped, beside a one-colour fill and a search for the inked rectangle. make() walks each row
// once, skipping alpha 0 and copying other pixels into pixels_; rows_ marks where each row's runs
// begin, and blit() only reads what make() stored. The copy holds its own pixels, so the source
// may be freed once make() returns. Pixels written by blit() and blend_fill() end at alpha 255.
std::unique_ptr<RunCopy> RunCopy::make(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    auto c = std::make_unique<RunCopy>();
    c->w_ = s->w, c->h_ = s->h;
    c->rows_.reserve(static_cast<size_t>(s->h) + 1);
    if (SDL_LockSurface(s) != 0) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        c->rows_.push_back(static_cast<uint32_t>(c->runs_.size()));
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w;) {
            uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            // A run ends at a transparent pixel or where opacity changes: alphas 255, 255, 128, 0
            // give an opaque run of 2 at x 0 and a see-through run of 1 at x 2.
            bool opaque = a == 255;
            int end = x + 1;
            while (end < s->w && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
            c->runs_.push_back({x, end - x, static_cast<uint32_t>(c->pixels_.size()), opaque});
            c->pixels_.insert(c->pixels_.end(), row + x, row + end);
            x = end;
        }
    }
    // One extra entry closes the last row, so blit() can read rows_[r + 1] for every row; a row
    // without runs is two equal entries.
    c->rows_.push_back(static_cast<uint32_t>(c->runs_.size()));
    SDL_UnlockSurface(s);
    return c;
}

namespace {

// SDL's blend of a see-through pixel onto an opaque one: red and blue side by side in one word,
// then green; the result is opaque.
void blend(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t sp = s[i], dp = d[i];
        uint32_t a = sp >> 24;
        uint32_t s1 = sp & 0xFF00FFu, d1 = dp & 0xFF00FFu;
        // s1 - d1 may wrap below zero; unsigned arithmetic is modulo 2^32 and the mask drops the
        // stray high bits. Blue 0 over 255 at a = 128 gives 127.
        d1 = (d1 + (((s1 - d1) * a) >> 8)) & 0xFF00FFu;
        uint32_t s2 = sp & 0xFF00u, d2 = dp & 0xFF00u;
        d2 = (d2 + (((s2 - d2) * a) >> 8)) & 0xFF00u;
        d[i] = d1 | d2 | 0xFF000000u;
    }
}

// The same arithmetic as blend(), with the source split once before the loop. The shift divides by
// 256, so a = 255 over black turns 255 into 254.
void blend_colour(uint32_t* __restrict d, int n, uint32_t rgb, uint32_t a) {
    const uint32_t s1 = rgb & 0xFF00FFu, s2 = rgb & 0xFF00u;
    for (int i = 0; i < n; ++i) {
        uint32_t dp = d[i];
        uint32_t d1 = dp & 0xFF00FFu, d2 = dp & 0xFF00u;
        d1 = (d1 + (((s1 - d1) * a) >> 8)) & 0xFF00FFu;
        d2 = (d2 + (((s2 - d2) * a) >> 8)) & 0xFF00u;
        d[i] = d1 | d2 | 0xFF000000u;
    }
}

}  // namespace

bool blend_fill(SDL_Surface* dst, SDL_Rect r, uint32_t rgb, uint32_t a) {
    if (!dst || dst->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    // Clips to the surface's bounds, not to its clip rectangle as blit() does. On a wide enough
    // surface x = -5 and w = 20 cover columns 0 to 14; nothing left to fill counts as success.
    int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, dst->w);
    int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, dst->h);
    if (x0 >= x1 || y0 >= y1) return true;
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0) return false;
    for (int y = y0; y < y1; ++y)
        blend_colour(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch) + x0,
                     x1 - x0, rgb & 0xFFFFFFu, a);
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
    return true;
}

bool RunCopy::blit(SDL_Surface* dst, int x, int y) const {
    if (!dst || dst->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const SDL_Rect& clip = dst->clip_rect;
    // These bounds are in the picture's own coordinates: drawn at x = -10 with the clip starting
    // at 0, x0 is 10.
    int y0 = std::max(0, clip.y - y), y1 = std::min(h_, clip.y + clip.h - y);
    int x0 = std::max(0, clip.x - x), x1 = std::min(w_, clip.x + clip.w - x);
    if (y0 >= y1 || x0 >= x1) return true;
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0) return false;
    for (int r = y0; r < y1; ++r) {
        // out stands for the picture's column 0, which may lie left of the clip; writes start at
        // out + a, and a is never below x0.
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (y + r) * dst->pitch) + x;
        for (uint32_t k = rows_[static_cast<size_t>(r)]; k < rows_[static_cast<size_t>(r) + 1]; ++k) {
            const Run& run = runs_[k];
            int a = std::max(run.x, x0), b = std::min(run.x + run.n, x1);
            if (a >= b) continue;
            // A run cut on the left also starts later in pixels_: with run.x 4 and x0 6, two
            // pixels are skipped.
            const uint32_t* src = pixels_.data() + run.at + (a - run.x);
            if (run.opaque)
                std::memcpy(out + a, src, static_cast<size_t>(b - a) * 4);
            else
                blend(out + a, src, b - a);
        }
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
    return true;
}

SDL_Rect ink_bounds(SDL_Surface* s) {
    // Rows are searched from the top and the bottom for the first inked one, and each row between
    // only outside the columns already known to be inked: an opaque picture takes a few pixels a
    // row, not all of them.
    const uint32_t mask = s->format->Amask;
    if (!mask || s->w < 1 || s->h < 1) return {0, 0, 0, 0};
    SDL_LockSurface(s);
    auto row = [&](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    };
    auto inked = [&](int y) {
        const uint32_t* r = row(y);
        return std::any_of(r, r + s->w, [mask](uint32_t p) { return (p & mask) != 0; });
    };
    int y0 = 0, y1 = s->h - 1;
    while (y0 < s->h && !inked(y0)) ++y0;
    // Past this check row y0 is known to be inked, so the search up from the bottom needs no bound
    // of its own.
    if (y0 == s->h) {
        SDL_UnlockSurface(s);
        return {0, 0, 0, 0};
    }
    while (!inked(y1)) --y1;
    // Starting beyond both edges makes the first row scan in from each side until it meets ink.
    // With ink in columns 5 to 9, then 3 to 7, x0 goes from 5 to 3 and x1 stays 9.
    int x0 = s->w, x1 = -1;
    for (int y = y0; y <= y1; ++y) {
        const uint32_t* r = row(y);
        for (int x = 0; x < x0; ++x)
            if (r[x] & mask) {
                x0 = x;
                break;
            }
        for (int x = s->w - 1; x > x1; --x)
            if (r[x] & mask) {
                x1 = x;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace platform_sdl
