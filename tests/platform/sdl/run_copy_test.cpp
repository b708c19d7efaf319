// Tests of blitting a picture's runs: the same pixels as SDL's own blit of the picture, anywhere
// on the surface, partly off it, and inside a clip rectangle.
#include "platform/sdl/run_copy.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The surface is returned owning its pixels: SDL_FreeSurface runs when the holder goes out of
// scope, so no test frees one by hand.
Surface argb(int w, int h) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
}
// Pitch counts bytes and may exceed w * 4, so the row is found on a byte pointer and only then
// indexed in 4-byte pixels. Nothing checks bounds: x and y must lie inside a 32-bit surface.
uint32_t& px(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// A picture with transparent gaps, opaque runs and see-through runs of every length.
Surface picture() {
    Surface s = argb(37, 23);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The first match wins, so gaps also cut into opaque stretches: (0,0) gives 0, (1,0)
            // gives 255, and (5,0) falls through to 185 % 256 = 185.
            uint32_t a = (x * 7 + y * 3) % 11 == 0 ? 0 : (x / 5 + y) % 3 == 0 ? 255 : (x * 37 + y * 91) % 256;
            px(s.get(), x, y) =
                (a << 24) | (((x * 13) & 255) << 16) | (((y * 29) & 255) << 8) | ((x * y) & 255);
        }
    return s;
}
// Red changes with the column and green with the row, so a blend read from the wrong place shows
// up as a wrong colour. Green falls from 255 to 20 at y = 47 and never wraps.
Surface backdrop() {
    Surface s = argb(64, 48);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            px(s.get(), x, y) = 0xFF000000u | (((x * 4) & 255) << 16) | (((255 - y * 5) & 255) << 8) | 90;
    return s;
}

TEST(RunCopy, BlitsAsSdlBlendsThePictureIncludingEdgesAndClipping) {
    Surface pic = picture();
    std::unique_ptr<platform_sdl::RunCopy> runs = platform_sdl::RunCopy::make(pic.get());
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->w(), 37);
    EXPECT_EQ(runs->h(), 23);
    struct Case {
        int x, y;
        SDL_Rect clip;
    };
    // In order: wholly inside; cut at the left and top (25x18 left); cut at the right and bottom;
    // a clip inside the picture, cutting all four sides; wholly off the left, as -40 + 37 < 0;
    // only 8 rows left; a clip one column wide.
    const Case cases[] = {{10, 10, {0, 0, 64, 48}}, {-12, -5, {0, 0, 64, 48}}, {40, 30, {0, 0, 64, 48}},
                          {5, 5, {12, 9, 20, 7}},   {-40, 0, {0, 0, 64, 48}},  {20, 40, {0, 0, 64, 48}},
                          {0, 0, {30, 0, 1, 48}}};
    for (const Case& c : cases) {
        // Both start from a fresh backdrop in each case, or blends would pile up from one case to
        // the next.
        Surface want = backdrop(), got = backdrop();
        SDL_SetClipRect(want.get(), &c.clip);
        SDL_SetClipRect(got.get(), &c.clip);
        // SDL's blend mode and RLE flag are set on a duplicate, leaving the picture itself as it
        // was.
        Surface sdl_copy{SDL_DuplicateSurface(pic.get()), SDL_FreeSurface};
        SDL_SetSurfaceBlendMode(sdl_copy.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(sdl_copy.get(), 1);
        SDL_Rect at{c.x, c.y, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(sdl_copy.get(), nullptr, want.get(), &at), 0);
        // A blit must report success even where nothing of the picture is visible, as at x = -40.
        ASSERT_TRUE(runs->blit(got.get(), c.x, c.y));
        int differ = 0, worst = 0;
        // The whole surface is compared, not just the picture's area, so a pixel written outside
        // the clip counts as a difference too.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                for (int shift : {0, 8, 16}) {
                    // The channels become signed before the subtraction; unsigned, 3 - 5 would
                    // wrap to a huge number.
                    int d = std::abs(static_cast<int>((px(want.get(), x, y) >> shift) & 255) -
                                     static_cast<int>((px(got.get(), x, y) >> shift) & 255));
                    differ += d > 0;
                    worst = std::max(worst, d);
                }
        // Two limits work together: rounding may move a channel by up to 2, but fewer than 20 of
        // the 64 * 48 * 3 = 9216 channel values may differ at all.
        EXPECT_LE(worst, 2) << "at " << c.x << "," << c.y;
        EXPECT_LT(differ, 20) << "at " << c.x << "," << c.y;
    }
}

TEST(RunCopy, AFillBlendsAsSdlBlendsAFadedSolidPictureInsideTheSurface) {
    struct Case {
        SDL_Rect r;
        uint32_t rgb, a;
    };
    const Case cases[] = {{{5, 6, 20, 10}, 0x10FF22, 1},
                          {{-8, -3, 30, 20}, 0x804020, 64},
                          {{50, 40, 30, 30}, 0xFFFFFF, 128},
                          {{0, 0, 64, 48}, 0x100C22, 215},
                          {{10, 10, 1, 1}, 0x000000, 254}};
    for (const Case& c : cases) {
        Surface want = backdrop(), got = backdrop();
        // This format carries no alpha, so the alpha modulation alone sets the opacity. White at
        // 128 over a red of 200 gives about 228.
        Surface solid{SDL_CreateRGBSurfaceWithFormat(0, c.r.w, c.r.h, 32, SDL_PIXELFORMAT_RGB888),
                      SDL_FreeSurface};
        SDL_FillRect(solid.get(), nullptr, c.rgb);
        SDL_SetSurfaceBlendMode(solid.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(solid.get(), static_cast<uint8_t>(c.a));
        // SDL writes the clipped rectangle back into its argument, so it gets a copy; blend_fill
        // receives the unclipped one and must cut it to the surface itself.
        SDL_Rect at = c.r;
        ASSERT_EQ(SDL_BlitSurface(solid.get(), nullptr, want.get(), &at), 0);
        ASSERT_TRUE(platform_sdl::blend_fill(got.get(), c.r, c.rgb, c.a));
        int worst = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(static_cast<int>((px(want.get(), x, y) >> shift) & 255) -
                                                     static_cast<int>((px(got.get(), x, y) >> shift) & 255)));
        EXPECT_LE(worst, 2) << "alpha " << c.a;
    }
}

TEST(RunCopy, RefusesOtherPixelFormats) {
    // Also 32 bits a pixel, but with red and blue swapped, so a check of the depth alone would let
    // it through.
    Surface rgba{SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888), SDL_FreeSurface};
    EXPECT_FALSE(platform_sdl::RunCopy::make(rgba.get()));
    Surface pic = picture();
    // A valid copy is needed here, so that the refusals below can come only from the target.
    std::unique_ptr<platform_sdl::RunCopy> runs = platform_sdl::RunCopy::make(pic.get());
    ASSERT_TRUE(runs);
    EXPECT_FALSE(runs->blit(rgba.get(), 0, 0));
    EXPECT_FALSE(runs->blit(nullptr, 0, 0));
}

}  // namespace
