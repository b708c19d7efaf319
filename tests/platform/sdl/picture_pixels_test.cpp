// Tests of a raster's finished copy (its part, tint, mirror image and opacity in one walk) against
// each pixel worked out on its own, and of the inked part of a picture against a plain search.
#include "platform/sdl/picture_pixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/run_copy.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The returned pointer frees its surface through SDL_FreeSurface when it goes out of scope. The
// default format has its alpha in the top byte, which the tests rely on when they read or write
// whole pixels.
Surface surface(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface};
}
// The pitch counts bytes and may include padding, so the row is found on a byte pointer before the
// cast to 32-bit pixels. The result is a reference, so the tests write through it too. Nothing
// checks the range of x and y.
uint32_t& px(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Every channel of every pixel different, alphas from clear to opaque.
Surface picture(Uint32 format) {
    // The same bits are packed whatever the format, so the value that steps with x is red in ARGB
    // but blue in ABGR.
    Surface s = surface(29, 17, format);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            px(s.get(), x, y) = (static_cast<uint32_t>((x * 37 + y * 11) % 256) << 24) |
                                (static_cast<uint32_t>((x * 13 + 7) % 256) << 16) |
                                (static_cast<uint32_t>((y * 29 + 3) % 256) << 8) |
                                static_cast<uint32_t>((x * y + 101) % 256);
    return s;
}

// What a pixel of the copy must be, from the raster's pixel: in ARGB order, each colour channel
// multiplied by the tint's as SDL's colour modulation does (c * t / 255), alpha kept.
uint32_t expected(uint32_t p, bool abgr, uint32_t tint) {
    uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    // The swap must come before the tint, or the tint's red would multiply the blue channel.
    if (abgr) std::swap(r, b);
    // Integer division drops the fraction: a red of 20 under a tint red of 0x80 gives 20 * 128 /
    // 255 = 10.
    r = r * ((tint >> 16) & 255) / 255;
    g = g * ((tint >> 8) & 255) / 255;
    b = b * (tint & 255) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

TEST(PicturePixels, AFinishedCopyIsThePartTintedAndTurnedPixelByPixel) {
    struct Case {
        const char* what;
        Uint32 format;
        SDL_Rect from;
        uint32_t tint;
        bool mirrored;
    };
    // The unequal tint bytes show up channels that are mixed up, and the black tint checks that
    // alpha survives when all colour goes.
    const Case cases[] = {
        {"whole, as it is", SDL_PIXELFORMAT_ARGB8888, {0, 0, 29, 17}, 0xFFFFFF, false},
        {"nanosvg's order", SDL_PIXELFORMAT_ABGR8888, {0, 0, 29, 17}, 0xFFFFFF, false},
        {"tinted", SDL_PIXELFORMAT_ARGB8888, {0, 0, 29, 17}, 0x80C040, false},
        {"mirrored", SDL_PIXELFORMAT_ARGB8888, {0, 0, 29, 17}, 0xFFFFFF, true},
        {"a part, tinted, mirrored, from nanosvg's order",
         SDL_PIXELFORMAT_ABGR8888,
         {3, 2, 20, 11},
         0x1F7FFE,
         true},
        {"one column", SDL_PIXELFORMAT_ARGB8888, {28, 0, 1, 17}, 0x000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface src = picture(c.format);
        // Starts as the opposite of the answer expected below, so a call that never writes it
        // fails.
        bool opaque = true;
        Surface out(platform_sdl::finished_copy(src.get(), c.from, c.tint, c.mirrored, &opaque),
                    SDL_FreeSurface);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        ASSERT_EQ(out->w, c.from.w);
        ASSERT_EQ(out->h, c.from.h);
        // The one-column case has no inside at all, and that counts as not opaque.
        EXPECT_FALSE(opaque) << "see-through pixels inside";
        int wrong = 0;
        for (int y = 0; y < out->h; ++y)
            for (int x = 0; x < out->w; ++x) {
                // The mirror turns within the copied part, not the whole raster: for the part at 3
                // with width 20, column 0 of the copy comes from column 22 and column 19 from
                // column 3.
                const int sx = c.from.x + (c.mirrored ? c.from.w - 1 - x : x), sy = c.from.y + y;
                const bool abgr = c.format == SDL_PIXELFORMAT_ABGR8888;
                wrong += px(out.get(), x, y) != expected(px(src.get(), sx, sy), abgr, c.tint);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PicturePixels, ACopyIsOpaqueWhenEveryPixelInsideItsOutermostOnesIs) {
    struct Case {
        const char* what;
        int w, h;
        int see_x, see_y;  // one pixel made see-through, or -1
        SDL_Rect from;
        bool opaque;
    };
    // In a 12x9 raster the inside is columns 1 to 10 and rows 1 to 7, so (10, 7) is its last
    // pixel. The border is that of the copied part: with a part starting at column 2, a
    // see-through pixel in that column is exempt.
    const Case cases[] = {
        {"soft-edged border", 12, 9, -1, -1, {0, 0, 12, 9}, true},
        {"a see-through pixel inside", 12, 9, 6, 4, {0, 0, 12, 9}, false},
        {"next to the border, inside", 12, 9, 10, 7, {0, 0, 12, 9}, false},
        {"one on the border", 12, 9, 11, 4, {0, 0, 12, 9}, true},
        {"inside the raster, on the copied part's border", 12, 9, 2, 4, {2, 1, 8, 6}, true},
        {"too thin to have an inside", 12, 2, -1, -1, {0, 0, 12, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface src = surface(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const bool edge = x == 0 || y == 0 || x == c.w - 1 || y == c.h - 1;
                px(src.get(), x, y) = edge ? 0x40336699u : 0xFF336699u;
            }
        // Written after the fill, which would overwrite it. Alpha 0xFE is one short of full, so
        // even the slightest transparency must count.
        if (c.see_x >= 0) px(src.get(), c.see_x, c.see_y) = 0xFE336699u;
        // Mirroring swaps column 10 with column 1 and column 11 with column 0, so inside stays
        // inside and the answer must not change.
        for (bool mirrored : {false, true}) {
            bool opaque = !c.opaque;
            Surface out(platform_sdl::finished_copy(src.get(), c.from, 0xFFFFFF, mirrored, &opaque),
                        SDL_FreeSurface);
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(opaque, c.opaque) << (mirrored ? "mirrored" : "as it is");
        }
    }
}

TEST(PicturePixels, AFinishedCopyRefusesOtherFormatsAndPartsOutsideTheRaster) {
    Surface rgb = surface(8, 8, SDL_PIXELFORMAT_RGB888), argb = surface(8, 8);
    bool opaque = true;
    // This format has 32 bits a pixel but no alpha. A refusal must also clear the flag, which was
    // set to true above.
    EXPECT_EQ(platform_sdl::finished_copy(rgb.get(), {0, 0, 8, 8}, 0xFFFFFF, false, &opaque), nullptr);
    EXPECT_FALSE(opaque);
    for (SDL_Rect r :
         {SDL_Rect{-1, 0, 4, 4}, SDL_Rect{5, 0, 4, 4}, SDL_Rect{0, 5, 4, 4}, SDL_Rect{0, 0, 0, 4}})
        EXPECT_EQ(platform_sdl::finished_copy(argb.get(), r, 0xFFFFFF, false, &opaque), nullptr)
            << r.x << "," << r.y << " " << r.w << "x" << r.h;
}

// The inked part found by looking at every pixel.
SDL_Rect every_pixel_ink(SDL_Surface* s) {
    // The bounds start inside out, so the first inked pixel sets all four, and x1 stays -1 when
    // there is none.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (px(s, x, y) >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    // Both ends are inclusive, hence the + 1: a single pixel at (7, 5) gives {7, 5, 1, 1}.
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST(PicturePixels, TheInkedPartIsTheSmallestRectangleHoldingEveryInkedPixel) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> inked;  // pixels with some alpha; every pixel if empty
        bool none;                               // no pixel inked at all
    };
    const Case cases[] = {
        {"nothing", {}, true},
        {"all of it", {}, false},
        {"one pixel", {{7, 5}}, false},
        {"a corner each", {{0, 0}, {19, 13}}, false},
        // Later rows reach further out than earlier ones, on both sides, with empty rows between.
        {"widening downwards", {{9, 2}, {10, 2}, {6, 5}, {14, 5}, {1, 11}, {18, 12}}, false},
        {"widest in the middle", {{8, 1}, {0, 6}, {19, 6}, {9, 12}}, false},
        {"the last column of the last row", {{3, 3}, {19, 13}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface s = surface(20, 14);
        // An alpha of 1 is already ink, while white with alpha 0 is not, so a search that tests
        // the whole pixel value instead of its alpha fails.
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                px(s.get(), x, y) = c.inked.empty() && !c.none ? 0x01FFFFFFu : 0x00FFFFFFu;
        // Black at half alpha: ink must be found with every colour bit at zero.
        for (auto [x, y] : c.inked) px(s.get(), x, y) = 0x80000000u;
        const SDL_Rect want = every_pixel_ink(s.get()), got = platform_sdl::ink_bounds(s.get());
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.w, want.w);
        EXPECT_EQ(got.h, want.h);
    }
}

}  // namespace
