// Tests of the window's drawing size: a window's own pixels up to twice its points, fewer past that
// with the shape kept, and sizes that are not there yet.
#include "platform/sdl/drawing_size.h"

#include <gtest/gtest.h>

namespace {

using platform_sdl::drawing_size;
using platform_sdl::DrawingSize;

TEST(DrawingSize, AWindowDrawsAtItsOwnPixelsUpToTwiceItsPointsAndNoMoreBeyond) {
    struct Case {
        int points_w, points_h, pixels_w, pixels_h;
        DrawingSize want;
    };
    const Case cases[] = {
        {1280, 720, 1280, 720, {1280, 720}},     // pixels = points (this machine's X11)
        {1920, 1080, 1920, 1080, {1920, 1080}},  // a full-screen desktop
        {844, 390, 1688, 780, {1688, 780}},      // a 2x phone: its own pixels
        {844, 390, 1266, 585, {1266, 585}},      // 1.5x: its own pixels
        {844, 390, 2532, 1170, {1688, 780}},     // a 3x phone draws at 2x
        {740, 360, 2220, 1080, {1480, 720}},     // 3x, another shape
        {1440, 900, 5760, 3600, {2880, 1800}},   // 4x
        {1280, 800, 2560, 1600, {2560, 1600}},   // a 2x laptop: its own pixels
        {640, 360, 1601, 901, {1279, 720}},      // 2.5x: down to twice its points, the shape kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points_w << "x" << c.points_h << " points, " << c.pixels_w << "x"
                                        << c.pixels_h << " pixels");
        const DrawingSize got = drawing_size(c.points_w, c.points_h, c.pixels_w, c.pixels_h);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
    }
}

TEST(DrawingSize, OneFactorForBothSidesSoThePicturesKeepTheirShape) {
    // Twice the points across is the tighter side here; down follows it, not its own cap.
    const DrawingSize got = drawing_size(1000, 1000, 3000, 2500);
    EXPECT_EQ(got.w, 2000);
    EXPECT_EQ(got.h, 1667);
    // A density cap of 3 keeps a 3x screen's pixels.
    EXPECT_EQ(drawing_size(844, 390, 2532, 1170, 3), (DrawingSize{2532, 1170}));
}

TEST(DrawingSize, SizesThatAreNotThereYetCountAsOnePixel) {
    struct Case {
        int points_w, points_h, pixels_w, pixels_h;
        DrawingSize want;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {1, 1}},
        {1280, 720, 0, 0, {1, 1}},
        {0, 0, 1280, 720, {2, 1}},  // no points: at most twice one point
        {-5, 720, 1280, 720, {2, 1}},
        {1280, 720, 1280, -1, {1280, 1}},  // its own pixels, the missing side as one
    };
    for (const Case& c : cases) {
        const DrawingSize got = drawing_size(c.points_w, c.points_h, c.pixels_w, c.pixels_h);
        EXPECT_EQ(got, c.want) << c.points_w << "x" << c.points_h << ", " << c.pixels_w << "x" << c.pixels_h
                               << " gave " << got.w << "x" << got.h;
    }
}

}  // namespace
