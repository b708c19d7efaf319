// The name entry scene as built, with names no one expects: typed into the field, saved in a real
// save file, read back after the game is closed and opened again, shown on the hub's name plate,
// and drawn in both scenes without a crash, without a texture past the size limit, and without
// spilling out of the label's box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/storage.h"
#include "host/text_input.h"
#include "host/widgets.h"
#include "state/loading.h"
#include "state/scene_ids.h"

#ifdef RIFTLINE_HAVE_SDL
#include "platform/sdl/fonts.h"
#include "platform/sdl/renderer.h"
#endif

namespace {

namespace fs = std::filesystem;

struct BadName {
    const char* what;
    std::string text;
};

std::vector<BadName> bad_names() {
    std::string thai;
    for (int i = 0; i < 1000; ++i) thai += "ท่านแม่ทัพ";  // 10,000 code points, marks included
    return {
        {"10,000 Latin letters", std::string(10000, 'W')},
        {"10,000 Thai code points", thai},
        {"emoji",
         "\xF0\x9F\x98\x80\xF0\x9F\x94\xA5 \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
         "\xF0\x9F\x91\xA7 \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD \xF0\x9F\x87\xB9\xF0\x9F\x87\xAD"},
        {"control characters", "a\x01\x02\x1B[31mb\x7F\tc\r\nd\xC2\x85"},
        {"right-to-left text", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
        {"a right-to-left override",
         "\xE2\x80\xAE"
         "evil\xE2\x80\xAC name\xE2\x80\x8F"},
        {"stacked combining marks",
         "Z\xCD\x91\xCD\x92\xCD\x93\xCD\x94\xCD\x95\xCD\x96\xCD\x97\xCD\x98"
         "\xE0\xB9\x89\xE0\xB9\x89\xE0\xB9\x89"},
    };
}

// Hands `text` to the engine the way the keyboard does: pieces of at most 32 bytes (SDL's text
// event size) that never split a character.
void type(host::Engine& engine, const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        size_t n = std::min<size_t>(32, text.size() - i);
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) --n;
        engine.queue_text(text.substr(i, n));
        i += n;
    }
}

struct NameEntryScene : ::testing::Test {
    fs::path dir;
    std::string save;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("riftline-names-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        save = (dir / "riftline.save").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(NameEntryScene, ABadNameIsSavedReadBackAndShownExactlyAsTyped) {
    for (const BadName& name : bad_names()) {
        SCOPED_TRACE(name.what);
        fs::remove(save);
        {
            host::Log boot;
            auto storage = host::open_storage(save, boot);
            host::Engine engine(*storage);
            content::register_scenes(engine);
            ASSERT_TRUE(engine.load_scene_now(game::scenes::kNameEntry));
            engine.step();
            host::GameObject* field = engine.scene().find("PlayerName");
            ASSERT_NE(field, nullptr);
            ASSERT_EQ(host::focused_text_field(engine.scene()), field);
            type(engine, name.text);
            engine.step();
            EXPECT_TRUE(field->require<host::Text>().text == name.text) << "the field changed what was typed";
            engine.queue_press(*engine.scene().find("OkButton"));
            engine.step();
            EXPECT_EQ(engine.scene().index(), game::scenes::kLoading);
            ASSERT_FALSE(engine.log().game_lines().empty());
            EXPECT_TRUE(engine.log().game_lines().back() == name.text);
            EXPECT_TRUE(engine.log().warnings().empty()) << engine.log().warnings()[0];
            EXPECT_TRUE(boot.warnings().empty());
        }
        // The next run of the game.
        host::Log boot;
        host::SaveOpening report;
        auto storage = host::open_storage(save, boot, report);
        ASSERT_TRUE(report.on_disk) << report.message;
        EXPECT_TRUE(storage->get_text("Playernames") == name.text) << "the save changed the name";
        host::Engine engine(*storage);
        content::register_scenes(engine);
        ASSERT_TRUE(engine.load_scene_now(game::scenes::kHub));
        engine.step();
        host::GameObject* label = engine.scene().find("PlayerNameText");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->require<host::Text>().text == name.text) << "the hub shows another name";
        EXPECT_TRUE(engine.log().warnings().empty()) << engine.log().warnings()[0];
    }
}

#ifdef RIFTLINE_HAVE_SDL

// Both scenes drawn on a phone-sized canvas in software, with each bad name in place.
struct NameDrawing : ::testing::Test {
    static constexpr int kW = 1920, kH = 1080;
    host::MemoryStorage storage;
    host::Engine engine{storage};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> sdl{SDL_CreateSoftwareRenderer(surface.get()),
                                                               SDL_DestroyRenderer};
    std::unique_ptr<platform_sdl::Renderer> renderer;

    void SetUp() override {
        ASSERT_TRUE(sdl);
        if (platform_sdl::font_files(host::Assets{}, platform_sdl::FontFace::latin_regular).empty())
            GTEST_SKIP() << "no fonts installed";
        renderer = std::make_unique<platform_sdl::Renderer>(sdl.get(), engine.assets());
        content::register_scenes(engine);
    }
    void TearDown() override { renderer.reset(); }
    std::vector<uint32_t> draw() {
        renderer->draw(engine);
        SDL_RenderPresent(sdl.get());
        auto* p = static_cast<const uint32_t*>(surface->pixels);
        std::vector<uint32_t> out;
        for (int y = 0; y < kH; ++y)
            out.insert(out.end(), p + y * surface->pitch / 4, p + y * surface->pitch / 4 + kW);
        return out;
    }
    // The output pixels of a widget's box.
    SDL_Rect box_of(const std::string& name) {
        host::GameObject* o = engine.scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        host::Engine::Rect c = engine.widget_rect(*o);
        const platform_sdl::CanvasView& v = renderer->view();
        host::Vec2 p = v.to_screen({c.x, c.y});
        return {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(c.w * v.scale + 1.5f),
                static_cast<int>(c.h * v.scale + 1.5f)};
    }
    // Pixels that differ between two frames outside `keep` (columns only: marks may rise above
    // a line and still belong to it).
    static int changed_outside_columns(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                                       SDL_Rect keep) {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if ((x < keep.x || x >= keep.x + keep.w) && a[y * kW + x] != b[y * kW + x]) ++n;
        return n;
    }
    std::string warnings() {
        std::string all;
        for (const std::string& w : engine.log().warnings()) all += w + "\n";
        return all;
    }
};

TEST_F(NameDrawing, TheHubNamePlateDrawsEveryBadNameInsideItsBox) {
    for (const BadName& name : bad_names()) {
        SCOPED_TRACE(name.what);
        storage.set_text("Playernames", name.text);
        ASSERT_TRUE(engine.load_scene_now(game::scenes::kHub));
        engine.step();
        host::Text& label = engine.scene().find("PlayerNameText")->require<host::Text>();
        ASSERT_TRUE(label.text == name.text);
        const std::vector<uint32_t> shown = draw();
        // The same frame with the plate empty: only the name's own pixels differ.
        label.text.clear();
        const std::vector<uint32_t> blank = draw();
        EXPECT_NE(shown, blank) << "nothing of the name was drawn";
        EXPECT_EQ(changed_outside_columns(blank, shown, box_of("PlayerNameText")), 0)
            << "the name spills out of its plate";
        EXPECT_EQ(warnings(), "");
    }
}

TEST_F(NameDrawing, TheNameFieldDrawsEveryBadNameAsItIsTypedInsideItsBox) {
    for (const BadName& name : bad_names()) {
        SCOPED_TRACE(name.what);
        ASSERT_TRUE(engine.load_scene_now(game::scenes::kNameEntry));
        engine.step();
        const SDL_Rect box = box_of("PlayerNameBox");
        // The caret blinks on real time; without typing the frame only shows the hint.
        const std::vector<uint32_t> before = draw();
        type(engine, name.text);
        engine.step();
        const std::vector<uint32_t> typed = draw();
        EXPECT_NE(typed, before);
        EXPECT_EQ(changed_outside_columns(before, typed, box), 0) << "the typed name spills out of its field";
        // Backspace on it (a whole emoji or Thai mark at a time) draws too.
        for (int i = 0; i < 40; ++i) engine.queue_erase();
        engine.step();
        draw();
        EXPECT_EQ(warnings(), "");
    }
}

#endif

}  // namespace
