// Tests of the headless screenshot: a 1920x1080 PNG of the frame, or a clear failure.
#include "platform/sdl/screenshot.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/widgets.h"
#include "sdl_test_kit.h"

namespace {

// The file is loaded back from disk, so the encoding and the size are tested along with the
// drawing.
TEST(Screenshot, WritesTheFrameAsAFullSizePng) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& scene = engine.replace_scene();
    scene.camera.background = {10, 120, 200, 255};
    host::GameObject& panel = scene.create("panel");
    // The widget is given a size but no position; the test expects it to cover the middle of the
    // canvas.
    panel.add<host::Widget>().size = {400, 200, 0};
    panel.add<host::Image>().color = {250, 200, 20, 255};

    sdl_kit::TempDir dir{"shot"};
    std::string path = (dir.path / "frame.png").string();
    std::string error;
    ASSERT_TRUE(platform_sdl::save_screenshot(engine, path, error)) << error;

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load(path.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(png) << IMG_GetError();
    // The loader picks a pixel format to suit the file, so the image is converted to a known one
    // before its pixels are read as 32-bit numbers.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> argb(
        SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    ASSERT_EQ(argb->w, 1920);
    ASSERT_EQ(argb->h, 1080);
    // Pitch is in bytes, so dividing by 4 gives pixels a row: with a pitch of 7680, (960, 540) is
    // index 540 * 1920 + 960 = 1037760. Alpha is filled in as 255, not read from the file.
    auto pixel = [&](int x, int y) {
        uint32_t p = static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
        return host::Color{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                           static_cast<uint8_t>(p), 255};
    };
    // Colours match within 3 a channel, alpha ignored. One probe lies on the panel and one far
    // from it, so a frame of a single colour fails.
    EXPECT_TRUE(sdl_kit::near(pixel(960, 540), {250, 200, 20, 255})) << sdl_kit::show(pixel(960, 540));
    EXPECT_TRUE(sdl_kit::near(pixel(10, 10), {10, 120, 200, 255})) << sdl_kit::show(pixel(10, 10));
}

TEST(Screenshot, AnUnwritablePathFailsWithAReason) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    // The engine has a scene to draw, which leaves the path as the reason to fail.
    engine.replace_scene();
    std::string error;
    // The parent folder does not exist, and the call must return false and fill in the reason.
    EXPECT_FALSE(platform_sdl::save_screenshot(engine, "/nonexistent-folder/x/frame.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

TEST(Screenshot, AnotherScreenShapeIsLaidOutForItAndLeavesTheEnginesCanvasAsItWas) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& scene = engine.replace_scene();
    scene.camera.background = {10, 120, 200, 255};
    host::GameObject& corner = scene.create("corner");
    auto& w = corner.add<host::Widget>();
    // Anchor and pivot name the same corner, so the box sits flush in it: on a canvas 2400 wide it
    // covers x from 2300 to 2400 and y from 0 to 100.
    w.anchor = {1, 0, 0};  // the top-right corner
    w.pivot = {1, 0, 0};
    w.size = {100, 100, 0};
    corner.add<host::Image>().color = {250, 200, 20, 255};

    sdl_kit::TempDir dir{"shot-wide"};
    std::string path = (dir.path / "wide.png").string();
    std::string error;
    ASSERT_TRUE(platform_sdl::save_screenshot_sized(engine, path, 2400, 1080, error)) << error;
    // The wide layout must last only for the shot: afterwards the engine's canvas is 1920 across
    // again.
    EXPECT_EQ(engine.canvas_size().x, 1920);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load(path.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(png) << IMG_GetError();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> argb(
        SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    ASSERT_EQ(argb->w, 2400);
    ASSERT_EQ(argb->h, 1080);
    auto pixel = [&](int x, int y) {
        uint32_t p = static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
        return host::Color{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                           static_cast<uint8_t>(p), 255};
    };
    // The middle of the box when laid out for 2400.
    EXPECT_TRUE(sdl_kit::near(pixel(2350, 50), {250, 200, 20, 255})) << sdl_kit::show(pixel(2350, 50));
    // The middle of the box had it been laid out for 1920 (1820 to 1920). Background here shows
    // that the corner really moved with the wider screen.
    EXPECT_TRUE(sdl_kit::near(pixel(1870, 50), {10, 120, 200, 255})) << sdl_kit::show(pixel(1870, 50));
}

// A screenshot of a taller screen shows the world above and below the canvas for its drawing only:
// pictures that follow the view's shape must not take the screenshot's shape in the next frames.
TEST(Screenshot, ATallerScreensShotLeavesTheEnginesViewAsItWas) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    engine.replace_scene();
    sdl_kit::TempDir dir{"shot-tall"};
    std::string error;
    ASSERT_TRUE(
        platform_sdl::save_screenshot_sized(engine, (dir.path / "tall.png").string(), 1440, 1080, error))
        << error;
    // At 1440x1080, a canvas 1920 across needs a view 1920 * 1080 / 1440 = 1440 high. Finding 1080
    // here shows that the taller view was put back.
    EXPECT_EQ(engine.view_size().x, 1920);
    EXPECT_EQ(engine.view_size().y, 1080);
}

// A run laid out for a screen plays on its shape: the canvas widens for a wider screen, the view
// heightens for a taller one, as a window of that size lays them out.
TEST(Screenshot, ARunLaidOutForAScreenTakesItsShape) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    engine.replace_scene();
    // Unlike a screenshot, this changes the engine for good. The height stays 1080 and the width
    // becomes 1080 * 2520 / 1080 = 2520.
    platform_sdl::lay_out_for_screen(engine, 2520, 1080);
    EXPECT_FLOAT_EQ(engine.canvas_size().x, 2520);
    EXPECT_FLOAT_EQ(engine.view_size().y, 1080);
    // The same engine is laid out again, so this also checks that the width from the wider screen
    // is dropped: the canvas returns to 1920x1080 and only the view grows, to 1440.
    platform_sdl::lay_out_for_screen(engine, 1440, 1080);
    EXPECT_FLOAT_EQ(engine.canvas_size().x, 1920);
    EXPECT_FLOAT_EQ(engine.canvas_size().y, 1080);
    EXPECT_FLOAT_EQ(engine.view_size().y, 1440);
}

TEST(Screenshot, ScreenSizesAreWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // The form is strict: a small x, no spaces, and both numbers present and above zero. 99999x10
    // is well formed yet refused, so size has an upper limit as well.
    const Case cases[] = {
        {"2400x1080", true, 2400, 1080}, {"1x1", true, 1, 1},
        {"1920X1080", false, 0, 0},      {"2400x", false, 0, 0},
        {"x1080", false, 0, 0},          {"0x1080", false, 0, 0},
        {"99999x10", false, 0, 0},       {"-5x10", false, 0, 0},
        {"2400 x 1080", false, 0, 0},    {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a size left by an earlier one cannot pass for this one's.
        int w = 0, h = 0;
        EXPECT_EQ(platform_sdl::parse_screen_size(c.text, w, h), c.ok) << c.text;
        // Sizes are compared only on success; what a refused text leaves in w and h is not tested.
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        }
    }
}
