// Tests of frame drawing: where the camera puts world pictures, their order, flips and turns,
// health bars, canvas scaling and fills, labels, and what is not drawn.
#include "platform/sdl/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/engine.h"
#include "host/text_input.h"
#include "host/widgets.h"
#include "sdl_test_kit.h"

namespace {

using host::Color;
using host::GameObject;
using sdl_kit::near;
using sdl_kit::show;

constexpr Color kBackground{20, 24, 38, 255};
constexpr Color kRed{200, 40, 40, 255};
constexpr Color kBlue{40, 60, 220, 255};

struct RendererTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene* scene = nullptr;
    sdl_kit::TempDir assets{"renderer"};
    std::unique_ptr<sdl_kit::Canvas> canvas;
    std::unique_ptr<platform_sdl::Renderer> renderer;

    void SetUp() override {
        scene = &engine.replace_scene();
        scene->camera.half_height = 5;  // 108 pixels per unit at 1080 lines
        scene->camera.background = kBackground;
        assets.write(
            "art/catalogue.txt",
            "# test pictures\nสกัล_0 = white.svg\nhalf (left) = sub/half.svg\nbroken_0 = broken.svg\n");
        assets.write("art/white.svg", sdl_kit::kWhiteSquareSvg);
        assets.write("art/sub/half.svg", sdl_kit::kLeftHalfSvg);
        assets.write("art/broken.svg", "this is not a picture");
        use_output(1920, 1080);
    }
    void TearDown() override { renderer.reset(); }
    void use_output(int w, int h) {
        renderer.reset();
        canvas = std::make_unique<sdl_kit::Canvas>(w, h);
        renderer = std::make_unique<platform_sdl::Renderer>(canvas->renderer.get(),
                                                            host::Assets(assets.path.string(), ""));
        renderer->set_software_target(canvas->surface.get());
    }
    void draw() {
        renderer->draw(engine);
        SDL_RenderPresent(canvas->renderer.get());
    }
    Color at(int x, int y) const { return canvas->pixel(x, y); }

    GameObject& sprite(const char* picture, host::Vec3 pos, Color color, host::Vec3 size = {1, 1, 0},
                       int order = 0) {
        GameObject& o = scene->create(picture);
        o.transform().position = pos;
        auto& s = o.add<host::Sprite>();
        s.sprite.name = picture;
        s.color = color;
        s.size = size;
        s.order = order;
        return o;
    }
    GameObject& widget(host::Vec3 size, host::Vec3 anchor = {0.5f, 0.5f, 0},
                       host::Vec3 pivot = {0.5f, 0.5f, 0}) {
        GameObject& o = scene->create("widget");
        auto& w = o.add<host::Widget>();
        w.size = size;
        w.anchor = anchor;
        w.pivot = pivot;
        return o;
    }
    size_t warnings_naming(const std::string& what) {
        const auto& w = engine.log().warnings();
        return static_cast<size_t>(std::count_if(
            w.begin(), w.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; }));
    }
};

TEST_F(RendererTest, ASpriteShowsItsTintWhereTheCameraPutsIt) {
    sprite("สกัล_0", {2, 1, 0}, kRed);
    draw();
    // (2, 1) is 216 px right of and 108 px above the centre; the sprite is 108 px square.
    EXPECT_TRUE(near(at(1176, 432), kRed)) << show(at(1176, 432));
    EXPECT_TRUE(near(at(1176 - 45, 432 + 45), kRed));
    EXPECT_TRUE(near(at(1176 + 65, 432), kBackground));
    EXPECT_TRUE(near(at(1176, 432 - 65), kBackground));

    scene->camera_object()->transform().position = {2, 1, 0};  // the camera follows it
    draw();
    EXPECT_TRUE(near(at(960, 540), kRed));
    EXPECT_TRUE(near(at(1176, 432), kBackground));
    EXPECT_TRUE(engine.log().warnings().empty());
}

// A window drawn at fewer pixels than it has draws into a texture of that size: the frame is laid
// out for the texture, not for the window.
TEST_F(RendererTest, IntoATextureOfFewerPixelsTheFrameIsLaidOutAtTheTexturesSize) {
    renderer->set_software_target(nullptr);
    sprite("สกัล_0", {0, 0, 0}, kRed);  // 54 pixels square at 540 lines
    SDL_Renderer* sdl = canvas->renderer.get();
    SDL_Texture* half = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 960, 540);
    ASSERT_NE(half, nullptr);
    ASSERT_EQ(SDL_SetRenderTarget(sdl, half), 0);
    renderer->draw(engine);
    EXPECT_EQ(renderer->view().width, 960);
    EXPECT_EQ(renderer->view().height, 540);
    EXPECT_FLOAT_EQ(renderer->view().scale, 0.5f);
    auto read = [&](int x, int y) {
        uint32_t p = 0;
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return Color{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                     255};
    };
    EXPECT_TRUE(near(read(480, 270), kRed)) << show(read(480, 270));
    EXPECT_TRUE(near(read(480 + 20, 270), kRed)) << show(read(500, 270));
    EXPECT_TRUE(near(read(480 + 34, 270), kBackground)) << show(read(514, 270));
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(half);
    draw();
    EXPECT_EQ(renderer->view().width, 1920);
    EXPECT_TRUE(near(at(960 + 45, 540), kRed)) << show(at(1005, 540));
}

TEST_F(RendererTest, SpritesDrawByOrderThenSceneOrder) {
    sprite("สกัล_0", {0, 0, 0}, kBlue, {1, 1, 0}, 1);
    sprite("สกัล_0", {0, 0, 0}, kRed, {1, 1, 0}, 0);
    sprite("สกัล_0", {3, 0, 0}, kRed);
    sprite("สกัล_0", {3, 0, 0}, kBlue);
    draw();
    EXPECT_TRUE(near(at(960, 540), kBlue)) << "the higher order is on top";
    EXPECT_TRUE(near(at(960 + 324, 540), kBlue)) << "equal orders: the later object is on top";
}

TEST_F(RendererTest, FlipsAndTurnsFollowTheObjectsRotation) {
    GameObject& o = sprite("half (left)", {0, 0, 0}, kRed, {2, 2, 0});  // 216 px square, left half shown
    struct Case {
        host::Vec3 rotation;
        int dx, dy;  // where the shown half is, from the centre
    };
    const Case cases[] = {
        {{0, 0, 0}, -50, 0},   {{0, 180, 0}, 50, 0},  // a unit facing the other way
        {{0, 0, 90}, 0, 50},  // a quarter turn counter-clockwise puts the left side at the bottom
        {{0, 0, -90}, 0, -50}, {{0, 180, 90}, 0, 50},
    };
    for (const Case& c : cases) {
        o.transform().rotation = c.rotation;
        draw();
        EXPECT_TRUE(near(at(960 + c.dx, 540 + c.dy), kRed))
            << "rotation " << c.rotation.y << "," << c.rotation.z << ": " << show(at(960 + c.dx, 540 + c.dy));
        EXPECT_TRUE(near(at(960 - c.dx, 540 - c.dy), kBackground))
            << "rotation " << c.rotation.y << "," << c.rotation.z;
    }
}

TEST_F(RendererTest, ArtIsRasterisedOnceAtASteadySizeAndSeldomWhileItGrows) {
    GameObject& o = sprite("สกัล_0", {0, 0, 0}, kRed);
    for (int i = 0; i < 20; ++i) draw();
    EXPECT_EQ(renderer->pictures().rasterisations(), 1u);

    // Growing by a third over half a second, like a summoning aura, then holding still.
    for (int i = 1; i <= 30; ++i) {
        float s = 1 + i / 90.0f;
        o.transform().scale = {s, s, 1};
        draw();
    }
    uint64_t growing = renderer->pictures().rasterisations() - 1;
    EXPECT_GE(growing, 1u);
    EXPECT_LE(growing, 3u);
    for (int i = 0; i < 20; ++i) draw();
    EXPECT_LE(renderer->pictures().rasterisations() - 1 - growing, 1u)
        << "at most one more for the final size";
    EXPECT_TRUE(near(at(960 + 70, 540 + 70), kRed)) << "drawn at the new size";
    EXPECT_TRUE(near(at(960 + 75, 540), kBackground));
}

TEST_F(RendererTest, AUnitFacingEitherWayCostsOneRasterEach) {
    GameObject& left = sprite("half (left)", {-3, 0, 0}, kRed, {2, 2, 0});
    left.transform().rotation = {0, 180, 0};  // mirrored: the shown half is on the right
    for (int i = 0; i < 10; ++i) draw();
    EXPECT_EQ(renderer->pictures().rasterisations(), 1u);
    EXPECT_TRUE(near(at(960 - 324 + 50, 540), kRed));
    EXPECT_TRUE(near(at(960 - 324 - 50, 540), kBackground));
    sprite("half (left)", {3, 0, 0}, kBlue, {2, 2, 0});  // the same art facing the other way
    for (int i = 0; i < 10; ++i) draw();
    EXPECT_EQ(renderer->pictures().rasterisations(), 2u);
    EXPECT_TRUE(near(at(960 + 324 - 50, 540), kBlue));
    EXPECT_TRUE(near(at(960 + 324 + 50, 540), kBackground));
}

TEST_F(RendererTest, OnlyAnOpaqueUnfadedPictureOverTheWholeScreenHidesWhatIsUnderIt) {
    sprite("สกัล_0", {4, 0, 0}, kRed, {1, 1, 0}, 0);                        // behind the backdrop
    GameObject& back = sprite("สกัล_0", {0, 0, 0}, kBlue, {18, 10, 0}, 1);  // 1944 x 1080: all of it
    draw();
    EXPECT_TRUE(near(at(960 + 432, 540), kBlue));
    EXPECT_TRUE(near(at(5, 5), kBlue));
    // Half see-through, the backdrop shows what is behind it and the background colour.
    back.get<host::Sprite>()->color = {40, 60, 220, 128};
    draw();
    EXPECT_FALSE(near(at(960 + 432, 540), kBlue)) << show(at(960 + 432, 540));
    EXPECT_GT(at(960 + 432, 540).r, 90) << show(at(960 + 432, 540));
    EXPECT_TRUE(near(at(5, 5), {30, 42, 129, 255}, 6)) << show(at(5, 5));
    // Art with a transparent half shows the background beside it, not the frame before.
    back.get<host::Sprite>()->color = kBlue;
    back.get<host::Sprite>()->sprite.name = "half (left)";
    draw();
    EXPECT_TRUE(near(at(5, 540), kBlue));
    EXPECT_TRUE(near(at(1900, 540), kBackground)) << show(at(1900, 540));
    // Not reaching one edge, it hides nothing either.
    back.get<host::Sprite>()->sprite.name = "สกัล_0";
    back.transform().position = {0, 0.5f, 0};
    draw();
    EXPECT_TRUE(near(at(960, 1075), kBackground)) << show(at(960, 1075));
}

TEST_F(RendererTest, SceneryBehindTheLaneFollowsItsChanges) {
    sprite("สกัล_0", {0, 0, 0}, kBlue, {18, 10, 0}, -100);  // the backdrop
    GameObject& hill = sprite("half (left)", {-4, 0, 0}, kRed, {2, 2, 0}, -50);
    GameObject& unit = sprite("สกัล_0", {0, 0, 0}, kRed, {1, 1, 0}, 0);
    for (int i = 0; i < 5; ++i) {
        unit.transform().position = {i * 1.0f, 0, 0};
        draw();
        EXPECT_TRUE(near(at(960 - 432 - 50, 540), kRed)) << "frame " << i;
        EXPECT_TRUE(near(at(960 + 108 * i, 540), kRed)) << "frame " << i;
        if (i > 0) {
            EXPECT_TRUE(near(at(960 + 108 * (i - 1), 540), kBlue)) << "frame " << i;
        }
    }
    hill.transform().position = {-4, 2, 0};
    hill.get<host::Sprite>()->color = {250, 250, 20, 255};
    for (int i = 0; i < 3; ++i) {
        draw();
        EXPECT_TRUE(near(at(960 - 432 - 50, 540), kBlue))
            << "frame " << i << ": " << show(at(960 - 432 - 50, 540));
        EXPECT_TRUE(near(at(960 - 432 - 50, 540 - 216), {250, 250, 20, 255})) << "frame " << i;
    }
    hill.set_active(false);
    draw();
    draw();
    EXPECT_TRUE(near(at(960 - 432 - 50, 540 - 216), kBlue));
}

TEST_F(RendererTest, ASeeThroughBandOverStillSceneryLooksTheSameComposedIn) {
    // A band like the bottom bar's over still scenery goes into the composed scenery picture;
    // whatever is drawn between them (a unit, a health bar, a number) keeps it out, and each
    // frame must look as the first one, drawn layer by layer, does.
    sprite("สกัล_0", {0, 0, 0}, kBlue, {18, 10, 0}, -100);
    sprite("half (left)", {-4, -4, 0}, kRed, {2, 2, 0}, -50);
    GameObject& unit = sprite("half (left)", {3, 0, 0}, {255, 255, 255, 255}, {1, 1, 0}, 0);
    GameObject& bar = scene->create("bar");
    bar.transform().position = {-2, 0, 0};
    bar.add<host::Slider>().value = 0.5f;
    GameObject& band = widget({1920 * 3, 236, 0}, {0.5f, 1, 0}, {0.5f, 1, 0});
    band.add<host::Image>().color = {16, 12, 34, 215};
    widget({200, 100, 0}, {0.5f, 1, 0}, {0.5f, 1, 0}).add<host::Image>().color = {250, 250, 20, 128};
    auto frame = [&] {
        std::vector<Color> px;
        for (int y = 700; y < 1080; y += 3)
            for (int x = 0; x < 1920; x += 5) px.push_back(at(x, y));
        return px;
    };
    // Among them, the unit's bottom edge half a pixel above the band's top row (844), on it, and
    // half and a whole pixel into it: drawn truncated, only the last unit covers that row, and
    // only it keeps the band out.
    const host::Vec3 places[] = {{3, 0, 0},         {3, -4.2f, 0},     {-2, -4.2f, 0},    {3, -2.30093f, 0},
                                 {3, -2.31481f, 0}, {3, -2.31944f, 0}, {3, -2.32407f, 0}, {3, 0, 0}};
    for (const host::Vec3& where : places) {
        unit.transform().position = where;
        bar.transform().position = {where.x == -2 ? -2.0f : 5.0f, where.y, 0};
        use_output(1920, 1080);
        draw();
        std::vector<Color> first = frame();
        for (int i = 0; i < 3; ++i) {
            draw();
            std::vector<Color> again = frame();
            size_t differ = 0;
            for (size_t k = 0; k < first.size(); ++k) differ += !near(first[k], again[k], 2);
            EXPECT_EQ(differ, 0u) << "unit at " << where.x << "," << where.y << ", frame " << i;
        }
    }
    // The band still shows over the scenery (blue darkened) and under the small fill.
    EXPECT_TRUE(near(at(100, 1000), {19, 19, 63, 255}, 3)) << show(at(100, 1000));
}

TEST_F(RendererTest, OnAWideScreenSceneryContinuesBesideItselfWithoutASeam) {
    GameObject& back = sprite("สกัล_0", {0, 0, 0}, kBlue, {18, 10, 0}, -100);  // 1944 px: the 16:9 view
    use_output(2400, 1080);  // the backdrop spans 228 to 2172
    draw();
    for (int x : {5, 226, 227, 228, 229, 1200, 2170, 2171, 2172, 2173, 2395})
        EXPECT_TRUE(near(at(x, 540), kBlue)) << "x " << x << ": " << show(at(x, 540));
    // In front of the lane it is no scenery, and stops where it ends.
    back.get<host::Sprite>()->order = 1;
    draw();
    EXPECT_TRUE(near(at(5, 540), kBackground)) << show(at(5, 540));
    EXPECT_TRUE(near(at(1200, 540), kBlue));
}

TEST_F(RendererTest, BlittingStraightOntoTheSurfaceKeepsTheOrderAndTheLookOfTextureCopies) {
    // Untinted pictures and full-colour text go straight onto the surface; tinted ones through
    // SDL's queue. Interleaved, each must still land on top of what came before it.
    Color white{255, 255, 255, 255};
    sprite("half (left)", {-1, 0, 0}, white, {2, 2, 0}, 0);
    sprite("สกัล_0", {-0.5f, 0, 0}, kRed, {1, 1, 0}, 1);
    sprite("half (left)", {0, 0.2f, 0}, white, {2, 2, 0}, 2).transform().rotation = {0, 180, 0};
    sprite("สกัล_0", {0.5f, 0, 0}, kBlue, {1, 1, 0}, 3);
    GameObject& label = widget({600, 120, 0}, {0.5f, 0.8f, 0});
    auto& t = label.add<host::Text>();
    t.text = "MWMW";
    t.bold = true;
    t.size = 80;
    t.color = {250, 220, 30, 255};
    std::vector<Color> direct, queued;
    for (bool straight : {true, false}) {
        use_output(1920, 1080);
        if (!straight) renderer->set_software_target(nullptr);
        draw();
        draw();
        for (int y = 300; y < 1000; y += 7)
            for (int x = 700; x < 1300; x += 7) (straight ? direct : queued).push_back(at(x, y));
    }
    ASSERT_EQ(direct.size(), queued.size());
    size_t differ = 0;
    for (size_t i = 0; i < direct.size(); ++i) differ += !near(direct[i], queued[i], 4);
    EXPECT_EQ(differ, 0u);
    EXPECT_TRUE(near(at(960 - 54, 540), kRed)) << show(at(960 - 54, 540));
    EXPECT_TRUE(near(at(960 + 54, 540), kBlue)) << show(at(960 + 54, 540));
}

TEST_F(RendererTest, ASpriteChangingTintKeepsShowingItsTint) {
    GameObject& o = sprite("half (left)", {0, 0, 0}, kRed, {2, 2, 0});
    // More tints than a picture gets painted copies of: the later ones are modulated.
    const Color tints[] = {{250, 20, 20, 255},  {20, 250, 20, 255},  {20, 20, 250, 255}, {250, 250, 20, 255},
                           {20, 250, 250, 255}, {250, 20, 250, 255}, {250, 20, 20, 255}, {20, 250, 20, 128}};
    for (const Color& c : tints) {
        o.get<host::Sprite>()->color = c;
        for (int i = 0; i < 4; ++i) draw();
        Color want = c.a == 255
                         ? c
                         : Color{static_cast<uint8_t>((c.r * c.a + kBackground.r * (255 - c.a)) / 255),
                                 static_cast<uint8_t>((c.g * c.a + kBackground.g * (255 - c.a)) / 255),
                                 static_cast<uint8_t>((c.b * c.a + kBackground.b * (255 - c.a)) / 255), 255};
        EXPECT_TRUE(near(at(960 - 50, 540), want, 4)) << show(c) << ": " << show(at(960 - 50, 540));
        EXPECT_TRUE(near(at(960 + 50, 540), kBackground)) << show(c);
    }
}

TEST_F(RendererTest, ALargeSeeThroughShadeBlendsLikeASmallOne) {
    GameObject& panel = widget({1920, 1080, 0});
    panel.add<host::Image>().color = kBlue;
    GameObject& shade = widget({1920, 1080, 0});
    shade.add<host::Image>().color = {0, 0, 0, 128};
    GameObject& small = widget({100, 100, 0}, {0, 0, 0}, {0, 0, 0});
    small.add<host::Image>().color = {0, 0, 0, 128};
    draw();
    // Blue halved, twice in the small corner square.
    EXPECT_TRUE(near(at(960, 540), {20, 30, 110, 255})) << show(at(960, 540));
    EXPECT_TRUE(near(at(50, 50), {10, 15, 55, 255})) << show(at(50, 50));
    shade.get<host::Image>()->color = {255, 255, 255, 64};
    draw();
    EXPECT_TRUE(near(at(960, 540), {94, 109, 228, 255})) << show(at(960, 540));
}

TEST_F(RendererTest, ALabelChangingColourKeepsShowingItsColour) {
    GameObject& o = widget({600, 200, 0});
    auto& t = o.add<host::Text>();
    t.text = "MWMW";
    t.bold = true;
    t.size = 120;
    // More colours than a label gets painted copies of: the later ones are modulated.
    const Color colours[] = {{250, 20, 20, 255},  {20, 250, 20, 255},  {20, 20, 250, 255},
                             {250, 250, 20, 255}, {20, 250, 250, 255}, {250, 20, 250, 255},
                             {250, 20, 20, 255}};
    for (const Color& c : colours) {
        t.color = c;
        draw();
        int matching = 0;
        for (int y = 440; y < 640; y += 4)
            for (int x = 660; x < 1260; x += 4) matching += near(at(x, y), c, 8);
        EXPECT_GT(matching, 100) << show(c);
    }
}

TEST_F(RendererTest, InactiveObjectsAndTemplatesAreNotDrawn) {
    GameObject& parent = scene->create("parent");
    GameObject& child = sprite("สกัล_0", {0, 0, 0}, kRed);
    child.set_parent(&parent);
    parent.set_active(false);
    sprite("สกัล_0", {3, 0, 0}, kRed).set_active(false);
    GameObject& tmpl = scene->create_template("template");
    tmpl.add<host::Sprite>().sprite.name = "สกัล_0";
    draw();
    EXPECT_TRUE(near(at(960, 540), kBackground));
    EXPECT_TRUE(near(at(960 + 324, 540), kBackground));
    parent.set_active(true);
    draw();
    EXPECT_TRUE(near(at(960, 540), kRed));
}

TEST_F(RendererTest, AMissingPictureIsACheckerboardAndOneMessage) {
    sprite("โนวิลTest_0", {0, 0, 0}, kRed, {2, 2, 0});
    draw();
    draw();
    bool magenta = false, black = false;
    for (int y = 440; y < 640; y += 9)
        for (int x = 860; x < 1060; x += 9) {
            magenta |= near(at(x, y), {255, 0, 255, 255});
            black |= near(at(x, y), {0, 0, 0, 255});
        }
    EXPECT_TRUE(magenta && black);
    EXPECT_EQ(warnings_naming("โนวิลTest_0"), 1u);
}

TEST_F(RendererTest, ABrokenArtFileIsNamedOnceAndDrawnAsAPlaceholder) {
    sprite("broken_0", {0, 0, 0}, kRed);
    draw();
    draw();
    EXPECT_EQ(warnings_naming("broken.svg"), 1u);
    Color c = at(960, 540);
    EXPECT_TRUE(near(c, {255, 0, 255, 255}) || near(c, {0, 0, 0, 255})) << show(c);
}

TEST_F(RendererTest, WithoutACatalogueEveryPictureIsAPlaceholderAndOneMessageSaysWhy) {
    std::filesystem::remove(assets.path / "art" / "catalogue.txt");
    use_output(1920, 1080);
    sprite("สกัล_0", {0, 0, 0}, kRed);
    sprite("เซทท_0", {3, 0, 0}, kRed);
    draw();
    draw();
    ASSERT_EQ(engine.log().warnings().size(), 1u);
    EXPECT_NE(engine.log().warnings()[0].find("catalogue"), std::string::npos);
    Color c = at(960, 540);
    EXPECT_TRUE(near(c, {255, 0, 255, 255}) || near(c, {0, 0, 0, 255})) << show(c);
}

TEST_F(RendererTest, AWorldSliderIsAHealthBarFilledFromTheLeft) {
    GameObject& o = scene->create("bar");
    auto& s = o.add<host::Slider>();
    s.max = 300;
    s.set_value(150);
    s.fill_color = {30, 220, 60, 255};
    s.back_color = {90, 10, 10, 255};
    o.add<host::Sprite>().size = {2, 0.2f, 0};  // 216 x 21.6 px; the sprite gives only the size
    draw();
    EXPECT_TRUE(near(at(960 - 54, 540), s.fill_color)) << show(at(960 - 54, 540));
    EXPECT_TRUE(near(at(960 + 54, 540), s.back_color)) << show(at(960 + 54, 540));
    EXPECT_TRUE(near(at(960, 540 + 20), kBackground));
}

TEST_F(RendererTest, ImageFillsCoverTheRightPart) {
    GameObject& o = widget({400, 400, 0});
    auto& img = o.add<host::Image>();  // no picture: a plain rectangle in its colour
    img.color = kRed;
    struct Probe {
        int dx, dy;
        bool filled;
    };
    struct Case {
        host::FillMethod method;
        float fill;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {host::FillMethod::none, 0.1f, {{-150, -150, true}, {150, 150, true}}},
        {host::FillMethod::horizontal, 0.5f, {{-100, 0, true}, {100, 0, false}}},
        {host::FillMethod::vertical, 0.25f, {{0, 150, true}, {0, 0 + 20, false}, {0, -150, false}}},
        // Radial: clockwise from twelve o'clock, as a card's cooldown sweeps.
        {host::FillMethod::radial, 0.25f, {{100, -100, true}, {100, 100, false}, {-100, -100, false}}},
        {host::FillMethod::radial, 0.75f, {{100, 100, true}, {-100, 100, true}, {-100, -100, false}}},
        {host::FillMethod::radial, 0.0f, {{100, -100, false}}},
        {host::FillMethod::radial, 1.0f, {{-100, -100, true}, {190, 190, true}}},
    };
    for (const Case& c : cases) {
        img.fill_method = static_cast<int32_t>(c.method);
        img.fill = c.fill;
        draw();
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(at(960 + p.dx, 540 + p.dy), p.filled ? kRed : kBackground))
                << "method " << img.fill_method << " fill " << c.fill << " at " << p.dx << "," << p.dy << ": "
                << show(at(960 + p.dx, 540 + p.dy));
    }
}

TEST_F(RendererTest, AnchoredWidgetsReachTheScreensCornersOnAnyAspect) {
    // A tenth of the reference canvas in the top-left and in the bottom-right corner, and a world
    // picture at the camera's centre.
    GameObject& top_left = widget({192, 108, 0}, {0, 0, 0}, {0, 0, 0});
    top_left.add<host::Image>().color = kBlue;
    GameObject& bottom_right = widget({192, 108, 0}, {1, 1, 0}, {1, 1, 0});
    bottom_right.add<host::Image>().color = kBlue;
    sprite("สกัล_0", {0, 0, 0}, kRed);  // one unit: 108 reference pixels
    struct Case {
        int w, h;
        float scale;  // output pixels per reference pixel
        float top;    // where the canvas starts on the output
    };
    const Case cases[] = {
        {1920, 1080, 1, 0},  {2400, 1080, 1, 0},           // 20:9: the canvas grows to 2400x1080
        {2340, 1080, 1, 0},                                // 19.5:9
        {960, 540, 0.5f, 0}, {1600, 1200, 5.0f / 6, 150},  // 4:3: the 16:9 canvas across the middle
    };
    for (const Case& c : cases) {
        use_output(c.w, c.h);
        draw();
        auto probe = [&](float x, float y) { return at(static_cast<int>(x), static_cast<int>(y)); };
        const float in = 20 * c.scale, out = 230 * c.scale;  // inside and just outside a corner widget
        EXPECT_TRUE(near(probe(in, c.top + in), kBlue)) << c.w << "x" << c.h;
        EXPECT_TRUE(near(probe(c.w - in, c.h - c.top - in), kBlue)) << c.w << "x" << c.h;
        EXPECT_TRUE(near(probe(out, c.top + in), kBackground)) << c.w << "x" << c.h;
        EXPECT_TRUE(near(probe(c.w - out, c.h - c.top - in), kBackground)) << c.w << "x" << c.h;
        if (c.top > 0) {
            EXPECT_TRUE(near(probe(in, c.top - in), kBackground)) << c.w << "x" << c.h;
        }
        // The world keeps its scale to the widgets and its centre at the screen's.
        EXPECT_TRUE(near(probe(c.w / 2.0f + 50 * c.scale, c.h / 2.0f), kRed)) << c.w << "x" << c.h;
        EXPECT_TRUE(near(probe(c.w / 2.0f + 58 * c.scale, c.h / 2.0f), kBackground)) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(renderer->view().canvas_width, c.w / c.scale);
        EXPECT_FLOAT_EQ(renderer->view().canvas_height, 1080);
    }
}

// A veil stretched over the canvas (a paused battle's shade) dims the whole screen: on a 4:3
// screen the world shown above and below the canvas as well, with no edge where the canvas ends.
// A stretched widget inside another stays inside its parent.
TEST_F(RendererTest, AVeilOverTheCanvasCoversATallerScreenWhole) {
    GameObject& veil = scene->create("veil");
    veil.add<host::Widget>().stretch = true;
    veil.add<host::Image>().color = {0, 0, 0, 128};
    GameObject& box = widget({200, 200, 0}, {0, 0, 0}, {0, 0, 0});
    GameObject& inner = scene->create("inner", &box);
    inner.add<host::Widget>().stretch = true;
    inner.add<host::Image>().color = kRed;
    use_output(1600, 1200);  // the canvas from y 150 to 1050
    draw();
    const Color dimmed = at(800, 600);
    EXPECT_FALSE(near(dimmed, kBackground)) << show(dimmed);
    for (int y : {10, 140, 1060, 1190})
        EXPECT_TRUE(near(at(800, y), dimmed)) << y << ": " << show(at(800, y));
    EXPECT_TRUE(near(at(80, 150 + 80), kRed)) << show(at(80, 230));
    EXPECT_TRUE(near(at(80, 150 + 200), dimmed)) << show(at(80, 350));
}

TEST_F(RendererTest, ABrokenSpriteOnTheCanvasBesideGoodOnesDoesNotStopTheFrame) {
    widget({200, 200, 0}, {0.25f, 0.5f, 0}).add<host::Image>().sprite.name = "missing_0";
    GameObject& good = widget({200, 200, 0}, {0.75f, 0.5f, 0});
    auto& img = good.add<host::Image>();
    img.sprite.name = "สกัล_0";
    img.color = kBlue;
    draw();
    EXPECT_TRUE(near(at(1440, 540), kBlue));
    EXPECT_EQ(warnings_naming("missing_0"), 1u);
}

// The renderer draws what the asset resolver it is handed finds: this test's assets hold a
// picture "สกัล_0" of their own (a white square, where the game's is the skull: every sprite test
// here draws it) and a Latin face of their own (DejaVu Sans under Noto Sans's name), which the
// label is drawn in; the game's assets hold no fonts, so a renderer on them draws the system's.
TEST_F(RendererTest, ItDrawsWithTheFontsAndPicturesOfTheAssetsItIsHanded) {
    const host::Assets game;
    const std::string dejavu = game.find(host::AssetKind::font, "DejaVuSans.ttf").path;
    const std::string noto = game.find(host::AssetKind::font, "NotoSans-Regular.ttf").path;
    if (!game.find(host::AssetKind::font, "DejaVuSans.ttf").ok() ||
        !game.find(host::AssetKind::font, "NotoSans-Regular.ttf").ok())
        GTEST_SKIP() << "no DejaVu or Noto";
    std::string bytes;
    ASSERT_TRUE(sdl_kit::read_file(dejavu, bytes));
    assets.write("fonts/NotoSans-Regular.ttf", bytes);
    GameObject& o = widget({1200, 120, 0});
    auto& t = o.add<host::Text>();
    t.text = "Wall 1234";
    t.size = 60;
    t.align = 0;
    t.color = {255, 255, 255, 255};
    // The right end of the label's ink, past the widget's left edge at 360.
    auto ink_right = [&] {
        int right = 0;
        for (int y = 470; y < 610; ++y)
            for (int x = 360; x < 1560; ++x)
                if (at(x, y).r > 200) right = std::max(right, x);
        return right - 360;
    };
    sprite("สกัล_0", {6, 3, 0}, kRed);
    use_output(1920, 1080);
    draw();
    const int own = ink_right();
    EXPECT_TRUE(near(at(960 + 6 * 108, 540 - 3 * 108), kRed)) << "the white square, tinted";
    renderer = std::make_unique<platform_sdl::Renderer>(canvas->renderer.get(), game);
    draw();
    const int system = ink_right();
    auto width_in = [](const std::string& file) {
        TTF_Font* f = TTF_OpenFont(file.c_str(), 60);
        int w = 0, h = 0;
        if (f) TTF_SizeUTF8(f, "Wall 1234", &w, &h);
        if (f) TTF_CloseFont(f);
        return w;
    };
    const int dejavu_width = width_in(dejavu), noto_width = width_in(noto);
    ASSERT_GT(std::abs(dejavu_width - noto_width), 12) << "the test needs two faces that measure apart";
    EXPECT_NEAR(own, dejavu_width, 8) << "the label in the assets' own face";
    EXPECT_NEAR(system, noto_width, 8) << "the label in the system's face";
}

TEST_F(RendererTest, LabelsDrawInsideTheirWidgetAndColourChangesReuseTheTexture) {
    GameObject& o = widget({600, 120, 0});
    auto& t = o.add<host::Text>();
    t.text = "ท่านแม่ทัพ 100";
    t.size = 60;
    t.align = 0;
    t.color = {255, 255, 255, 255};
    auto bright_in = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += at(x, y).r > 200;
        return n;
    };
    draw();
    EXPECT_GT(bright_in(660, 960, 480, 600), 50) << "left-aligned text starts at the widget's left";
    EXPECT_EQ(bright_in(0, 640, 0, 1080), 0);
    EXPECT_EQ(bright_in(0, 1920, 0, 470), 0);
    uint64_t renders = renderer->text().stats().renders;

    t.color = {255, 0, 0, 128};
    draw();
    draw();
    EXPECT_EQ(renderer->text().stats().renders, renders);
    EXPECT_EQ(bright_in(660, 1260, 480, 600), 0) << "the new colour is used";
    t.text = "ท่านแม่ทัพ 99";
    draw();
    EXPECT_EQ(renderer->text().stats().renders, renders + 1);
}

// A word a phone's keyboard is still composing shows after the field's text as that text would,
// with a line under it alone: the frame differs from the same word committed only in a thin band
// under the composed part.
TEST_F(RendererTest, AComposedWordShowsInItsFieldUnderlined) {
    GameObject& o = widget({900, 120, 0});
    auto& t = o.add<host::Text>();
    t.size = 60;
    t.align = 0;
    t.color = {255, 255, 255, 255};
    o.add<host::TextField>().interactable = false;  // no blinking caret in the pictures
    t.text = "Somchai";
    draw();
    std::vector<bool> committed(1920 * 1080);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) committed[y * 1920 + x] = at(x, y).r > 200;
    t.text = "Som";
    o.require<host::TextField>().composing = "chai";
    draw();
    int extra = 0, missing = 0, top = 1080, bottom = 0, left = 1920;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            const bool bright = at(x, y).r > 200;
            if (bright == committed[y * 1920 + x]) continue;
            (bright ? extra : missing) += 1;
            if (!bright) continue;
            top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x);
        }
    const float som = renderer->text().measure("Som", 60, false);
    const float chai = renderer->text().measure("chai", 60, false);
    EXPECT_EQ(missing, 0) << "the word itself is drawn as when committed";
    EXPECT_GT(extra, static_cast<int>(chai * 2 * 0.8f)) << "a line at least two pixels thick under it";
    EXPECT_LE(bottom - top, 6) << "the line is thin";
    EXPECT_GE(left, 510 + static_cast<int>(som) - 4) << "under the composed part only";
}

TEST_F(RendererTest, WorldTextIsCentredOnItsObjectInItsColour) {
    GameObject& o = scene->create("number");
    o.transform().position = {-4, 2, 0};
    auto& t = o.add<host::Text>();
    t.text = "888";
    t.size = 1;
    t.color = {40, 250, 40, 255};
    draw();
    // (-4, 2) lands at (528, 324).
    int green = 0, elsewhere = 0;
    for (int y = 0; y < 1080; y += 3)
        for (int x = 0; x < 1920; x += 3) {
            bool g = at(x, y).g > 200;
            bool near_it = std::abs(x - 528) < 110 && std::abs(y - 324) < 70;
            (near_it ? green : elsewhere) += g;
        }
    EXPECT_GT(green, 50);
    EXPECT_EQ(elsewhere, 0);
}

TEST(PictureCatalogue, ParsesNamesWithSpacesAndReportsBadLines) {
    std::vector<std::string> errors;
    auto files = platform_sdl::parse_picture_catalogue(
        "\xEF\xBB\xBF# pictures\r\n"
        "สกัล_0 = skull.svg\r\n"
        "swordgift (2)_0 = gifts/sword gift.svg\n"
        "  a = b = c.svg  \n"
        "\n"
        "no separator here\n"
        " = nameless.svg\n"
        "สกัล_0 = again.svg\n",
        "art/catalogue.txt", errors);
    EXPECT_EQ(files,
              (std::map<std::string, std::string>{
                  {"สกัล_0", "skull.svg"}, {"swordgift (2)_0", "gifts/sword gift.svg"}, {"a = b", "c.svg"}}));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("art/catalogue.txt:6: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("art/catalogue.txt:7: ", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind("art/catalogue.txt:8: ", 0), 0u) << errors[2];
}

// A picture's file lies inside the art folder: a line naming a file outside it (any file on the
// machine, read as a picture) is refused.
TEST(PictureCatalogue, AFileOutsideTheArtFolderIsRefused) {
    std::vector<std::string> errors;
    auto files = platform_sdl::parse_picture_catalogue(
        "up = ../tuning/battle.txt\n"
        "far = gifts/../../../etc/passwd\n"
        "root = /etc/passwd\n"
        "dots = ..\n"
        "fine = gifts/..sword.svg\n",
        "art/catalogue.txt", errors);
    EXPECT_EQ(files, (std::map<std::string, std::string>{{"fine", "gifts/..sword.svg"}}));
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0],
              "art/catalogue.txt:1: expected a file inside the art folder, got \"../tuning/battle.txt\"");
    EXPECT_EQ(errors[2].rfind("art/catalogue.txt:3: ", 0), 0u) << errors[2];
}

}  // namespace
