// Tests of a scene's pictures made ready before it shows: the next scene's pictures and texts made
// while the loading scene shows (and kept until drawn), large pictures made a band of rows at a
// time that add up to the picture made whole, a frame's time for rasters, and the scene preview
// they are planned from.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/game_hash.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/widgets.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame_work.h"
#include "platform/sdl/pictures.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/text.h"
#include "sdl_test_kit.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace {

// Large enough to be made in bands: a sky of two gradients, a sun with a soft edge, a hill with a
// curved, stroked edge across the band boundaries.
const std::string kSky =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1600 900\" width=\"1600\" height=\"900\">"
    "<defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0\" "
    "stop-color=\"#3a6fc8\"/><stop offset=\"1\" stop-color=\"#ffe0b0\"/></linearGradient>"
    "<radialGradient id=\"s\" cx=\"50%\" cy=\"50%\" r=\"50%\"><stop offset=\"0\" stop-color=\"#fff8d8\"/>"
    "<stop offset=\"1\" stop-color=\"#ffe89a\" stop-opacity=\"0\"/></radialGradient></defs>"
    "<rect width=\"1600\" height=\"900\" fill=\"url(#g)\"/>"
    "<circle cx=\"1200\" cy=\"300\" r=\"250\" fill=\"url(#s)\"/>"
    "<path d=\"M0 700 Q400 100 800 650 T1600 200 L1600 900 L0 900 Z\" fill=\"#3c7a3a\" stroke=\"#202020\" "
    "stroke-width=\"4\"/></svg>";

struct Art {
    sdl_kit::TempDir dir{"smooth"};
    Art() {
        dir.write("art/catalogue.txt", "sky = sky.svg\nsquare = square.svg\nhalf = half.svg\n");
        dir.write("art/sky.svg", kSky);
        dir.write("art/square.svg", sdl_kit::kWhiteSquareSvg);
        dir.write("art/half.svg", sdl_kit::kLeftHalfSvg);
    }
    host::Assets art() const { return host::Assets(dir.path.string(), ""); }
};

// The test art's pictures on a canvas, with a frame budget so small that every frame makes one
// raster (or one band) and no more.
struct Budgeted {
    Art art;
    host::Log log;
    sdl_kit::Canvas canvas;
    platform_sdl::Pictures pictures;
    Budgeted(int w, int h) : canvas(w, h), pictures(canvas.renderer.get(), art.art()) {
        pictures.set_frame_budget(1e-9);
    }
};

// Draws `a` on one canvas and `b` on the other, both covering w x h, and counts the pixels that
// differ plainly (by more than 8 in a channel).
int plainly_different_pixels(sdl_kit::Canvas& ca, SDL_Texture* a, sdl_kit::Canvas& cb, SDL_Texture* b, int w,
                             int h) {
    SDL_Rect all{0, 0, w, h};
    SDL_SetTextureBlendMode(a, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(b, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(ca.renderer.get(), a, nullptr, &all);
    SDL_RenderCopy(cb.renderer.get(), b, nullptr, &all);
    SDL_RenderPresent(ca.renderer.get());
    SDL_RenderPresent(cb.renderer.get());
    int plain = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            host::Color p = ca.pixel(x, y), q = cb.pixel(x, y);
            int d = std::max(
                {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            plain += d > 8;
        }
    return plain;
}

TEST(SmoothPictures, ALargePictureMadeABandAtATimeIsThePictureMadeWhole) {
    Art art;
    host::Log log;
    sdl_kit::Canvas whole_canvas(1600, 900), banded_canvas(1600, 900);
    platform_sdl::Pictures whole(whole_canvas.renderer.get(), art.art());
    platform_sdl::Pictures banded(banded_canvas.renderer.get(), art.art());
    // A budget so small that every frame makes one band and no more.
    banded.set_frame_budget(1e-9);
    SDL_Texture* exact = whole.get("sky", 1600, 900, log);
    ASSERT_NE(exact, nullptr);
    SDL_Texture* t = nullptr;
    int frames = 0;
    for (; frames < 100; ++frames) {
        t = banded.get("sky", 1600, 900, log);
        ASSERT_NE(t, nullptr) << "every frame draws the picture, from a stand-in until its raster is made";
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        banded.end_frame();
        if (w == 1600 && h == 900) break;
    }
    EXPECT_GT(frames, 2) << "made in several frames";
    EXPECT_LT(frames, 100);
    // Only a few edge pixels may differ (see the next test); gradients and fills match throughout.
    const int clear = plainly_different_pixels(whole_canvas, exact, banded_canvas, t, 1600, 900);
    EXPECT_LT(clear, frames * 1600 / 4) << clear << " pixels, " << frames << " bands";
}

// Making a texture of a large raster costs a browser about a frame's budget: the frame that makes
// the last band draws a stand-in still, and the next one makes the texture.
TEST(SmoothPictures, TheFrameThatMakesALargePicturesLastBandLeavesItsTextureToTheNext) {
    Budgeted b(1600, 900);
    platform_sdl::Pictures& pictures = b.pictures;
    host::Log& log = b.log;
    int last_made = -1, sharp = -1;
    for (int frame = 0; frame < 100 && sharp < 0; ++frame) {
        const uint64_t before = pictures.rasterisations();
        SDL_Texture* t = pictures.get("sky", 1600, 900, log);
        ASSERT_NE(t, nullptr);
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        if (pictures.rasterisations() > before) last_made = frame;  // a stand-in, or the banded raster done
        if (w == 1600 && h == 900) sharp = frame;
        pictures.end_frame();
    }
    ASSERT_GT(sharp, 2) << "made in several frames";
    EXPECT_EQ(last_made, sharp - 1) << "the raster was finished in frame " << last_made
                                    << ", its texture first drawn in frame " << sharp;
}

TEST(SmoothPictures, TheGamesBackdropsMadeInBandsDifferOnlyInAFewEdgePixels) {
    host::Log log;
    const host::Assets art;  // the game's own
    for (const char* name : {"bg_hub", "bg_title", "bg_lane_sky"}) {
        SCOPED_TRACE(name);
        sdl_kit::Canvas wc(1688, 780), bc(1688, 780);
        platform_sdl::Pictures whole(wc.renderer.get(), art), banded(bc.renderer.get(), art);
        banded.set_frame_budget(1e-9);
        SDL_Texture* a = whole.get(name, 1688, 780, log);
        SDL_Texture* t = nullptr;
        int frames = 0, w = 0, h = 0;
        for (; frames < 200 && !(w == 1688 && h == 780); ++frames) {
            t = banded.get(name, 1688, 780, log);
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            banded.end_frame();
        }
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(w, 1688);
        EXPECT_GT(frames, 4);
        const int clear = plainly_different_pixels(wc, a, bc, t, 1688, 780);  // pixels that differ plainly
        // A frame made one band: each seam between two may disturb some of its row's edge pixels.
        EXPECT_LT(clear, frames * 1688 / 4) << clear << " pixels, " << frames << " bands";
    }
}

// A backdrop fitted to the screen is drawn at a size a rounding off its art's proportions (1688 x
// 950 for art of 16:9, whose own raster 1688 across is 1689 x 951): its bands are made at that
// size, and add up to the art rasterised whole at that size, but for a few edge pixels at the
// seams. (A raster of the art's own proportions stretched by a pixel would shift every edge on
// the far side by one.)
TEST(SmoothPictures, ABackdropFittedToTheScreenIsMadeInBandsAtTheSizeItIsDrawn) {
    host::Log log;
    const std::string art = std::string(RIFTLINE_TEST_DIR) + "/../assets/art";
    for (const char* name : {"bg_hub", "bg_title", "bg_lane_sky"}) {
        SCOPED_TRACE(name);
        // The art made whole at 1688 x 950: its root's size set to that, stretched freely.
        std::string bytes;
        ASSERT_TRUE(sdl_kit::read_file(art + "/" + name + ".svg", bytes));
        const std::string size = "width=\"1600\" height=\"900\"";
        const size_t at = bytes.find(size);
        ASSERT_NE(at, std::string::npos) << "the art's root names its size";
        bytes.replace(at, size.size(), "width=\"1688\" height=\"950\" preserveAspectRatio=\"none\"");
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* made = IMG_LoadSizedSVG_RW(rw, 1688, 0);
        SDL_RWclose(rw);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->h, 950);
        sdl_kit::Canvas wc(1688, 950), bc(1688, 950);
        SDL_Texture* a = SDL_CreateTextureFromSurface(wc.renderer.get(), made);
        SDL_FreeSurface(made);

        platform_sdl::Pictures banded(bc.renderer.get(), host::Assets{});
        banded.set_frame_budget(1e-9);
        SDL_Texture* t = nullptr;
        int frames = 0, w = 0, h = 0;
        for (; frames < 200 && !(w == 1688 && h == 950); ++frames) {
            t = banded.get(name, 1688, 950, log);
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            banded.end_frame();
        }
        ASSERT_EQ(w, 1688);
        EXPECT_GT(frames, 4);
        const int clear = plainly_different_pixels(wc, a, bc, t, 1688, 950);
        EXPECT_LT(clear, frames * 1688 / 4) << clear << " pixels, " << frames << " bands";
    }
}

TEST(SmoothPictures, AWarmedRasterIsKeptUntilItsFirstDrawAndServesIt) {
    Art art;
    host::Log log;
    sdl_kit::Canvas canvas(64, 64);
    platform_sdl::Pictures pictures(canvas.renderer.get(), art.art());
    EXPECT_TRUE(pictures.warm("square", 300, 200, log, false, true, {200, 100, 50, 255}, true));
    EXPECT_TRUE(pictures.warm("half", 120, 120, log, true));
    // Longer than an unused raster is kept: a loading scene may stand still at a pause.
    for (int f = 0; f < 900; ++f) pictures.end_frame();
    const uint64_t made = pictures.rasterisations();
    bool tinted = false;
    EXPECT_NE(pictures.get("square", 300, 200, log, false, true, {200, 100, 50, 255}, &tinted), nullptr);
    EXPECT_TRUE(tinted) << "the tint painted in, as a first draw would have made it";
    EXPECT_NE(pictures.get("half", 120, 120, log, true), nullptr);
    EXPECT_EQ(pictures.rasterisations(), made) << "drawn from the rasters made ahead";
    // Once drawn, the usual rule: unused for ten seconds, freed.
    for (int f = 0; f < 900; ++f) pictures.end_frame();
    pictures.get("half", 120, 120, log, true);
    EXPECT_EQ(pictures.rasterisations(), made + 1);
}

TEST(SmoothPictures, PastTheFrameBudgetNewPicturesAreDrawnFromStandInsAndSharpenedLater) {
    Budgeted b(64, 64);
    platform_sdl::Pictures& pictures = b.pictures;
    host::Log& log = b.log;
    // The first picture of the frame gets its raster; the budget is then spent.
    SDL_Texture* first = pictures.get("square", 200, 200, log);
    SDL_Texture* second = pictures.get("half", 200, 200, log);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(second, nullptr, nullptr, &w, &h);
    EXPECT_LT(w, 200) << "a smaller stand-in";
    for (int f = 0; f < 10; ++f) {
        pictures.end_frame();
        pictures.get("square", 200, 200, log);
        second = pictures.get("half", 200, 200, log);
    }
    SDL_QueryTexture(second, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 200);
}

// A picture and its mirror image both new in a frame past its budget (scenery continued by its
// mirror on a wide screen): one rasterisation serves both stand-ins, each turned its own way.
TEST(SmoothPictures, APictureAndItsMirrorImageShareTheirStandInsRasterisation) {
    Budgeted b(64, 64);
    platform_sdl::Pictures& pictures = b.pictures;
    ASSERT_NE(pictures.get("square", 200, 200, b.log), nullptr);  // the frame's budget is spent
    const uint64_t before = pictures.rasterisations();
    SDL_Texture* plain = pictures.get("half", 200, 200, b.log);
    SDL_Texture* mirror = pictures.get("half", 200, 200, b.log, true);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(mirror, nullptr);
    EXPECT_NE(plain, mirror);
    EXPECT_EQ(pictures.rasterisations(), before + 1);
    int w = 0, h = 0;
    SDL_QueryTexture(mirror, nullptr, nullptr, &w, &h);
    EXPECT_LT(w, 200) << "a smaller stand-in";
    // Drawn over black: the plain one is white on its left, the mirror image on its right.
    SDL_Renderer* r = b.canvas.renderer.get();
    for (SDL_Texture* t : {plain, mirror}) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_Rect all{0, 0, 64, 64};
        SDL_RenderCopy(r, t, nullptr, &all);
        SDL_RenderPresent(r);
        const bool turned = t == mirror;
        EXPECT_EQ(b.canvas.pixel(8, 32).r, turned ? 0 : 255) << (turned ? "mirror image" : "plain");
        EXPECT_EQ(b.canvas.pixel(56, 32).r, turned ? 255 : 0) << (turned ? "mirror image" : "plain");
    }
}

// A picture that has no raster yet is drawn from a stand-in made at once: a full-screen backdrop's
// is small, so that making it costs a slow phone no more than a few milliseconds.
TEST(SmoothPictures, ALargePicturesFirstStandInHoldsFewPixels) {
    Budgeted b(1600, 900);
    SDL_Texture* t = b.pictures.get("sky", 1600, 900, b.log);
    ASSERT_NE(t, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    EXPECT_LE(w * h, 16384 * 3 / 2) << w << "x" << h;
    EXPECT_GE(w, 100) << "too small to stand in for it";
}

// Pictures and texts made in one frame share its time: once the pictures have spent it, a new
// text waits for the next frame, as it would had it spent the time itself.
TEST(SmoothFrame, PicturesAndTextsShareOneFramesTime) {
    if (platform_sdl::font_files(host::Assets{}, platform_sdl::FontFace::latin_regular).empty())
        GTEST_SKIP() << "no fonts installed";
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "each its own budget");
        Art art;
        host::Log log;
        sdl_kit::Canvas canvas(256, 256);
        platform_sdl::Pictures pictures(canvas.renderer.get(), art.art());
        platform_sdl::TextRenderer text(canvas.renderer.get(), host::Assets{});
        platform_sdl::FrameWork work{true, 1e-7, 0};
        pictures.set_frame_budget(0.010);
        text.set_frame_budget(0.010);
        if (shared) {
            pictures.share_frame_work(&work);
            text.share_frame_work(&work);
        }
        ASSERT_NE(pictures.get("square", 200, 200, log), nullptr);
        const bool drawn = text.get("Gold", 30, false, 0, 0, log).texture != nullptr;
        EXPECT_EQ(drawn, !shared) << "with one frame's time shared, the pictures spent it";
        if (!shared) continue;
        EXPECT_TRUE(work.over());
        pictures.end_frame();
        text.end_frame();
        work = {true, 0.010, 0};
        EXPECT_NE(text.get("Gold", 30, false, 0, 0, log).texture, nullptr) << "made in the next frame";
    }
}

TEST(SmoothText, PastTheFrameBudgetANewTextWaitsForTheNextFrameAndAKnownOneIsDrawn) {
    if (platform_sdl::font_files(host::Assets{}, platform_sdl::FontFace::latin_regular).empty())
        GTEST_SKIP() << "no fonts installed";
    host::Log log;
    sdl_kit::Canvas canvas(64, 64);
    platform_sdl::TextRenderer text(canvas.renderer.get(), host::Assets{});
    text.set_frame_budget(1e-9);
    EXPECT_NE(text.get("ไทย · English", 40, false, 0, 0, log).texture, nullptr)
        << "the frame's first is made";
    EXPECT_EQ(text.get("Second", 40, false, 0, 0, log).texture, nullptr) << "the budget is spent";
    EXPECT_NE(text.get("ไทย · English", 40, false, 0, 0, log).texture, nullptr) << "a known block is drawn";
    EXPECT_TRUE(text.warm("Made ahead", 40, false, 0, 0, log)) << "made ahead whatever the budget";
    text.end_frame();
    EXPECT_NE(text.get("Second", 40, false, 0, 0, log).texture, nullptr) << "made in the next frame";
    EXPECT_NE(text.get("Made ahead", 40, false, 0, 0, log).texture, nullptr);
}

struct SmoothEntry : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    sdl_kit::Canvas frame{844, 390};

    void SetUp() override {
        if (platform_sdl::font_files(host::Assets{}, platform_sdl::FontFace::latin_regular).empty())
            GTEST_SKIP() << "no fonts installed";
        content::register_scenes(engine);
        storage.set_text("Playernames", "Tester");
        storage.set_int("NumberOfStage", 1);
        for (int k = 1; k <= 4; ++k) storage.set_int("No" + std::to_string(k), k);
    }

    // Draws the running scene's first frame: it rasterises no picture and renders no more than two
    // texts, the rest having been made ahead.
    void expect_first_frame_made(platform_sdl::Renderer& renderer) {
        const uint64_t made = renderer.pictures().rasterisations();
        const uint64_t texts = renderer.text().stats().renders;
        renderer.draw(engine);
        EXPECT_EQ(renderer.pictures().rasterisations(), made) << "its first frame rasterised pictures";
        EXPECT_LE(renderer.text().stats().renders, texts + 2) << "its first frame rendered most of its texts";
    }
};

TEST_F(SmoothEntry, AfterTheLoadingSceneTheNextScenesFirstFrameFindsItsPicturesMade) {
    struct Case {
        bool flags[6];
        int destination;
    };
    const Case cases[] = {
        {{true, false, false, false, false, false}, game::scenes::kHub},
        {{false, false, true, false, false, false}, game::scenes::kStageMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        platform_sdl::Renderer renderer(frame.renderer.get(), engine.assets());
        renderer.set_smooth_entry(true);
        game::Loading::SetFlags(engine.game(), c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.flags[4],
                                c.flags[5]);
        ASSERT_TRUE(engine.load_scene_now(game::scenes::kLoading));
        int frames = 0;
        while (engine.scene().index() == game::scenes::kLoading && frames < 400) {
            engine.step();
            if (engine.scene().index() != game::scenes::kLoading) break;
            renderer.draw(engine);
            ++frames;
        }
        ASSERT_EQ(engine.scene().index(), c.destination);
        EXPECT_EQ(renderer.ahead_left(), 0u);
        expect_first_frame_made(renderer);
    }
}

// A screen whose way on does not pass through the loading scene names where its player most
// likely goes (a new game's story, the story's name entry, a stage's team page), and that scene's
// pictures are made while it shows.
TEST_F(SmoothEntry, AScreenThatLeadsStraightToAnotherMakesThatScenesPicturesWhileItShows) {
    struct Case {
        int from;
        const char* to;
    };
    const Case cases[] = {
        {game::scenes::kTitleMenu, "Story"},
        {game::scenes::kStory, "NameEntry"},
        {game::scenes::kStageMap, game::scenes::kTeamSelected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        platform_sdl::Renderer renderer(frame.renderer.get(), engine.assets());
        renderer.set_smooth_entry(true);
        ASSERT_TRUE(engine.load_scene_now(c.from));
        int frames = 0;
        // The preview waits for a frame with time to spare, 38 frames at most.
        for (; frames < 600 && (frames < 40 || renderer.ahead_left() > 0); ++frames) {
            engine.step();
            renderer.draw(engine);
        }
        EXPECT_EQ(engine.expected_scene_name(), c.to);
        ASSERT_LT(frames, 600) << "the coming scene's pictures are never all made";
        ASSERT_TRUE(engine.load_scene_now(c.to));
        engine.step();
        expect_first_frame_made(renderer);
    }
}

// A frame whose steps took its share of time (one that built a scene) makes no new text and
// builds no preview: what it draws comes from what was made before, or waits a frame.
TEST_F(SmoothEntry, AFrameWhoseStepsTookItsTimeMakesNothingNewAndTheNextOneDoes) {
    platform_sdl::Renderer renderer(frame.renderer.get(), engine.assets());
    renderer.set_smooth_entry(true);
    ASSERT_TRUE(engine.load_scene_now(game::scenes::kTitleMenu));
    engine.step();
    const Uint64 second = SDL_GetPerformanceFrequency();
    renderer.set_frame_start(SDL_GetPerformanceCounter() - second / 10);  // steps of 100 ms
    renderer.draw(engine);
    EXPECT_EQ(renderer.text().stats().renders, 0u) << "texts were made";
    EXPECT_FALSE(renderer.costs().previewed);
    renderer.set_frame_start(SDL_GetPerformanceCounter());
    renderer.draw(engine);
    EXPECT_GT(renderer.text().stats().renders, 0u) << "the next frame has time for them";
}

// A page's first scene, prepared before its first frame shows (fitted to the screen's shape,
// stepped once, then made a slice at a time), finds every picture and text of that frame made,
// after the frame's own step; unprepared, the same frame makes them. The engine starts each case
// at the reference 16:9 shape, as on a page that has drawn nothing yet: stepped at that shape, the
// title's backdrop is fitted to 16:9 and made again at the wide screen's shape in its first frame.
TEST_F(SmoothEntry, AFirstScenePreparedBeforeItShowsDrawsItsFirstFrameWithNothingToMake) {
    for (int scene : {game::scenes::kTitleMenu, game::scenes::kStory, game::scenes::kNameEntry}) {
        SCOPED_TRACE(scene);
        for (bool prepared : {false, true}) {
            platform_sdl::Renderer renderer(frame.renderer.get(), engine.assets());
            renderer.set_smooth_entry(true);
            engine.set_canvas_size({host::Engine::kCanvasWidth, host::Engine::kCanvasHeight});
            engine.set_view_size({host::Engine::kCanvasWidth, host::Engine::kCanvasHeight});
            ASSERT_TRUE(engine.load_scene_now(scene));
            if (prepared) renderer.fit_view(engine);
            engine.step();
            int calls = 0;
            if (prepared)
                while (!renderer.prepare(engine, 0.004) && calls < 2000) ++calls;
            ASSERT_LT(calls, 2000) << "preparing never ends";
            engine.step();  // the first shown frame steps before it draws
            const uint64_t made = renderer.pictures().rasterisations();
            const uint64_t texts = renderer.text().stats().renders;
            const double seconds = renderer.pictures().raster_seconds();
            renderer.draw(engine);
            if (prepared) {
                EXPECT_EQ(renderer.pictures().rasterisations(), made)
                    << "its first frame rasterised pictures";
                EXPECT_EQ(renderer.text().stats().renders, texts) << "its first frame rendered texts";
                EXPECT_EQ(renderer.pictures().raster_seconds(), seconds) << "its first frame made textures";
            } else {
                EXPECT_GT(renderer.pictures().rasterisations() + renderer.text().stats().renders,
                          made + texts)
                    << "unprepared, the first frame has pictures or texts to make";
            }
        }
    }
}

TEST_F(SmoothEntry, APreviewTouchesNeitherTheGameNorTheSaveAndFitsItsBackdropToTheScreen) {
    platform_sdl::Renderer renderer(frame.renderer.get(), engine.assets());
    ASSERT_TRUE(engine.load_scene_now(game::scenes::kLoading));
    engine.step();
    renderer.draw(engine);  // sets the canvas to the 844x390 screen's shape
    const uint64_t before = content::game_state_hash(engine);
    std::unique_ptr<host::Scene> preview = engine.build_preview(game::scenes::kHub);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(engine.scene().index(), game::scenes::kLoading);
    EXPECT_EQ(content::game_state_hash(engine), before);
    EXPECT_EQ(engine.build_preview(99), nullptr);
    host::GameObject* previewed = preview->find("Backdrop");
    ASSERT_NE(previewed, nullptr);
    const host::Vec3 size = previewed->get<host::Sprite>()->size;
    preview.reset();
    ASSERT_TRUE(engine.load_scene_now(game::scenes::kHub));
    engine.step();
    const host::Vec3 shown = engine.scene().find("Backdrop")->get<host::Sprite>()->size;
    EXPECT_FLOAT_EQ(size.x, shown.x);
    EXPECT_FLOAT_EQ(size.y, shown.y);
}

}  // namespace
