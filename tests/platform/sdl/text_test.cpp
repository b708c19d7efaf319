// Tests of text drawing: fonts found, the two faces composed, wrapping with real glyph widths,
// the block cache, and hostile strings.
#include "platform/sdl/text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/log.h"
#include "platform/sdl/fonts.h"

namespace {

using platform_sdl::FontFace;
using platform_sdl::TextRenderer;

struct TextTest : ::testing::Test {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{SDL_CreateSoftwareRenderer(surface.get()),
                                                                    SDL_DestroyRenderer};
    host::Log log;
    std::unique_ptr<TextRenderer> text;
    void SetUp() override {
        ASSERT_TRUE(renderer);
        if (platform_sdl::font_files(host::Assets{}, FontFace::latin_regular).empty())
            GTEST_SKIP() << "no fonts installed";
        text = std::make_unique<TextRenderer>(renderer.get(), host::Assets{});
    }
    void TearDown() override { text.reset(); }
};

TEST_F(TextTest, ThaiAndLatinFacesAreBothFound) {
    const host::Assets assets;
    const std::vector<std::string> regular = platform_sdl::font_files(assets, FontFace::thai_regular);
    const std::vector<std::string> bold = platform_sdl::font_files(assets, FontFace::thai_bold);
    ASSERT_FALSE(regular.empty());
    ASSERT_FALSE(bold.empty());
    EXPECT_NE(regular.front(), bold.front());
}

TEST_F(TextTest, AsciiIsSetInAFaceThatHasIt) {
    // A face without Latin letters draws every one as the same box: "iii" and "MMM" would match.
    EXPECT_LT(text->measure("iii", 40, false), text->measure("MMM", 40, false) * 0.7f);
    // The Thai prefix is the same on both sides, so the difference must come from the Latin part
    // of a mixed string.
    EXPECT_LT(text->measure("ท่าน 111", 40, false), text->measure("ท่าน MMM", 40, false));
}

TEST_F(TextTest, WrappedBlocksStayWithinTheWidth) {
    const char* sentence = "สรรพสิ่งใดๆล้วนมีเกิดและดับสูญ ท่านแม่ทัพ ข้าขอรายงาน กองทัพปีศาจกำลังบุกเข้ามา";
    for (int width : {180, 300, 520}) {
        TextRenderer::Block b = text->get(sentence, 36, false, width, 0, log);
        ASSERT_NE(b.texture, nullptr);
        EXPECT_LE(b.w, width);
        EXPECT_GT(b.h, 36);  // more than one line
    }
    // Width 0 turns wrapping off. The single line being wider than 520 proves that all three
    // widths above really forced a wrap.
    TextRenderer::Block one = text->get(sentence, 36, false, 0, 0, log);
    EXPECT_GT(one.w, 520);
}

// Opening a face costs a slow phone frames: a size met again after a scene or two finds its faces
// open, and however many sizes a growing number passes through, a few dozen stay open at most.
TEST_F(TextTest, FacesStayOpenForSizesMetAgainAndNoMoreThanAFewDozenAtOnce) {
    text->get("Gold", 24, false, 0, 0, log);
    const uint64_t opened = text->stats().sizes_opened;
    for (int frame = 0; frame < 600; ++frame) text->end_frame();  // ten seconds elsewhere
    text->get("Crystal", 24, false, 0, 0, log);
    EXPECT_EQ(text->stats().sizes_opened, opened) << "the faces of size 24 were opened again";
    for (int px = 10; px < 110; ++px) {
        text->get("78", px, false, 0, 0, log);
        text->end_frame();
    }
    EXPECT_LE(text->stats().sizes_open, 48u);
    EXPECT_GE(text->stats().sizes_open, 24u) << "recent sizes are let go too soon";
    // The faces opened again after being let go draw as the first ones did.
    const TextRenderer::Block again = text->get("ท่านแม่ทัพ 78", 10, false, 0, 0, log);
    TextRenderer fresh(renderer.get(), host::Assets{});
    const TextRenderer::Block first = fresh.get("ท่านแม่ทัพ 78", 10, false, 0, 0, log);
    EXPECT_EQ(again.w, first.w);
    EXPECT_EQ(again.ink_w, first.ink_w);
    EXPECT_EQ(again.ink_h, first.ink_h);
}

// A sentence typed out a letter at a time is wrapped anew for every letter, from widths measured
// for the letters before: each prefix must still break exactly as it does on its own.
TEST_F(TextTest, APrefixWrappedAfterTheOnesBeforeItBreaksAsItDoesAlone) {
    const std::string sentence =
        "สรรพสิ่งใดๆล้วนมีเกิดและดับสูญ ท่านแม่ทัพ ข้าขอรายงาน · All things are born and pass away";
    std::vector<size_t> ends;
    for (size_t i = 1; i <= sentence.size(); ++i)
        if (i == sentence.size() || (static_cast<unsigned char>(sentence[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    for (size_t end : ends) {
        const std::string prefix = sentence.substr(0, end);
        const TextRenderer::Block typed = text->get(prefix, 30, false, 260, 0, log);
        if (end % 7 != 0 && end != sentence.size()) continue;  // every few, against a fresh renderer
        TextRenderer alone(renderer.get(), host::Assets{});
        const TextRenderer::Block own = alone.get(prefix, 30, false, 260, 0, log);
        ASSERT_EQ(typed.w, own.w) << prefix;
        ASSERT_EQ(typed.h, own.h) << prefix;
        ASSERT_EQ(typed.ink_w, own.ink_w) << prefix;
    }
}

TEST_F(TextTest, AnUnchangedTextIsNotRenderedAgain) {
    text->get("ท่านแม่ทัพ 100", 40, false, 0, 1, log);
    text->end_frame();
    text->get("ท่านแม่ทัพ 100", 40, false, 0, 1, log);
    text->end_frame();
    EXPECT_EQ(text->stats().renders, 1u);
    EXPECT_EQ(text->stats().hits, 1u);

    // Each of these is a different picture of text, so each renders once.
    text->get("ท่านแม่ทัพ 101", 40, false, 0, 1, log);
    text->get("ท่านแม่ทัพ 100", 41, false, 0, 1, log);
    text->get("ท่านแม่ทัพ 100", 40, true, 0, 1, log);
    text->get("ท่านแม่ทัพ 100", 40, false, 200, 1, log);
    // One render from the first call plus four here: text, size, bold and wrap width were changed
    // one at a time, so each must be part of the cache key.
    EXPECT_EQ(text->stats().renders, 5u);
}

TEST_F(TextTest, UnusedBlocksAreEvicted) {
    for (int i = 0; i < 50; ++i) {
        text->get(std::to_string(i), 30, false, 0, 1, log);
        text->end_frame();
    }
    // Taken after 50 different strings in 50 frames. Finding them all means a block survives at
    // least that long without use.
    size_t cached = text->stats().cached;
    for (int i = 0; i < 300; ++i) {
        text->get("steady", 30, false, 0, 1, log);
        text->end_frame();
    }
    EXPECT_GE(cached, 50u);
    // The numbers have now gone unused for 300 frames, while "steady" was asked for in every one
    // and must be the sole survivor.
    EXPECT_EQ(text->stats().cached, 1u);
}

TEST_F(TextTest, HostileStringsRenderWithoutCrashing) {
    std::string long_text;
    for (int i = 0; i < 1000; ++i) long_text += "ท่านแม่ทัพ";  // 10,000 code points
    // The second case passes its length of 12 because building from the pointer alone would stop
    // at the zero byte after the "a".
    const std::string cases[] = {
        "\xF0\x9F\x98\x80\xF0\x9F\x94\xA5 fire!",  // emoji the fonts lack
        std::string("a\0b\x01\x02\x1B[31mc\x7F", 12),
        "\xFF\xFE\xE0\xB8",  // broken UTF-8
        "\n\n\n",
        "\xE0\xB9\x89\xE0\xB9\x89\xE0\xB9\x89",  // tone marks with no letter
        std::string(10000, 'W'),
        long_text,
    };
    for (const std::string& s : cases) {
        for (int wrap : {0, 400}) {
            TextRenderer::Block b = text->get(s, 48, false, wrap, 1, log);
            // Unwrapped, 10,000 letters at size 48 would run far past 8192, so the block has to be
            // limited. The texture is not checked in this loop, which lets a case with nothing to
            // draw pass.
            EXPECT_LE(b.w, 8192);
            EXPECT_LE(b.h, 8192);
            if (wrap) {
                EXPECT_LE(b.w, wrap);
            }
        }
    }
    // Overlong text must still give a picture, not be dropped to meet the size limit.
    EXPECT_NE(text->get(long_text, 48, false, 400, 0, log).texture, nullptr);
    EXPECT_NE(text->get(std::string(10000, 'W'), 48, false, 0, 0, log).texture, nullptr);
}

}  // namespace

namespace {

// A folder of its own as the assets, removed with the object.
struct OwnAssets {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("riftline-fonts-" + std::to_string(::getpid()));
    OwnAssets() { std::filesystem::create_directories(root / "fonts"); }
    ~OwnAssets() { std::filesystem::remove_all(root); }
    void font(const std::string& name, const std::string& bytes) const {
        std::ofstream(root / "fonts" / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    host::Assets assets() const { return host::Assets(root.string(), ""); }
};

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A Thai face whose file is damaged (cut short, or another kind of file) must not leave Thai to
// the Latin face, which draws it as boxes: the next of the face's files that the resolver finds
// (here the system's Garuda) draws it, with one warning.
TEST_F(TextTest, ADamagedThaiFontFallsBackToTheInstalledOneWithOneWarning) {
    const std::string garuda = host::Assets{}.find(host::AssetKind::font, "Garuda.ttf").path;
    const std::vector<std::string> thai = platform_sdl::font_files(host::Assets{}, FontFace::thai_regular);
    if (!std::filesystem::exists(garuda) || thai.empty()) GTEST_SKIP() << "no Garuda";
    OwnAssets own;
    const std::string head = file_bytes(thai.front()).substr(0, 3000);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"cut short", head}, {"not a font", "this is not a font file\n"}, {"empty", ""}};
    const char* sentence = "ท่านแม่ทัพ";
    // Garuda as the assets' own Thai face draws what the fallback must.
    own.font("NotoSansThai-Regular.ttf", file_bytes(garuda));
    host::Log quiet;
    const TextRenderer::Block want =
        TextRenderer(renderer.get(), own.assets()).get(sentence, 40, false, 0, 0, quiet);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        own.font("NotoSansThai-Regular.ttf", c.bytes);
        const std::string damaged = (own.root / "fonts" / "NotoSansThai-Regular.ttf").string();
        host::Log l;
        TextRenderer r(renderer.get(), own.assets());
        const TextRenderer::Block got = r.get(sentence, 40, false, 0, 0, l);
        r.get("ภาษาไทย", 30, false, 0, 0, l);  // another size opens the faces again
        ASSERT_EQ(l.warnings().size(), 1u) << ::testing::PrintToString(l.warnings());
        EXPECT_NE(l.warnings()[0].find("cannot use font " + damaged), std::string::npos) << l.warnings()[0];
        EXPECT_NE(l.warnings()[0].find("drawing with " + garuda + " instead"), std::string::npos)
            << l.warnings()[0];
        EXPECT_EQ(got.w, want.w);
        EXPECT_EQ(got.ink_w, want.ink_w);
        EXPECT_EQ(got.ink_h, want.ink_h);
    }
}

// The text is drawn with the fonts of the assets it is handed: a Latin face of the assets' own
// (DejaVu Sans under Noto Sans's name) is the one measured, not the system's Noto Sans.
TEST_F(TextTest, AFontOfTheAssetsItIsHandedIsTheOneItDrawsWith) {
    const std::string dejavu = host::Assets{}.find(host::AssetKind::font, "DejaVuSans.ttf").path;
    const std::string noto = host::Assets{}.find(host::AssetKind::font, "NotoSans-Regular.ttf").path;
    if (!std::filesystem::exists(dejavu) || !std::filesystem::exists(noto))
        GTEST_SKIP() << "no DejaVu or Noto";
    auto width_in = [](const std::string& file) {
        TTF_Font* f = TTF_OpenFont(file.c_str(), 40);
        int w = 0, h = 0;
        if (f) TTF_SizeUTF8(f, "Wall 1234", &w, &h);
        if (f) TTF_CloseFont(f);
        return static_cast<float>(w);
    };
    const float dejavu_width = width_in(dejavu), noto_width = width_in(noto);
    ASSERT_GT(dejavu_width, 0);
    ASSERT_NE(dejavu_width, noto_width) << "the test needs two faces that measure apart";
    OwnAssets own;
    own.font("NotoSans-Regular.ttf", file_bytes(dejavu));
    TextRenderer mine(renderer.get(), own.assets());
    EXPECT_EQ(mine.measure("Wall 1234", 40, false), dejavu_width);
    EXPECT_EQ(text->measure("Wall 1234", 40, false), noto_width) << "the game's own assets hold no fonts";
}

TEST_F(TextTest, ALineTooWideIsCutWithAnEllipsisAtAPlaceThatKeepsThaiMarksWithTheirLetter) {
    const std::string name = "ท่านแม่ทัพผู้ยิ่งใหญ่แห่งแผ่นดินทองคำ Longname";
    EXPECT_EQ(text->fit_line("Zet", 40, true, 300, false), "Zet");  // fits: unchanged
    for (bool keep_end : {false, true}) {
        for (float width : {120.0f, 200.0f, 310.0f}) {
            const std::string shown = text->fit_line(name, 42, true, width, keep_end);
            SCOPED_TRACE(shown);
            EXPECT_LE(text->measure(shown, 42, true), width);
            // With the check above this brackets the result: for width 120 it must measure over 72
            // and at most 120, ellipsis included.
            EXPECT_GT(text->measure(shown, 42, true), width * 0.6f);  // not cut much shorter than needed
            const std::string ellipsis = "\xE2\x80\xA6";
            if (keep_end) {
                ASSERT_TRUE(shown.starts_with(ellipsis));
                EXPECT_TRUE(name.ends_with(shown.substr(ellipsis.size())));
                // The kept part never starts with a mark cut off its letter (U+0E48 ่ , U+0E34 ิ ...).
                const std::string rest = shown.substr(ellipsis.size());
                // Thai letters take three bytes in UTF-8, E0 then B8 or B9, and the third tells
                // them apart. The cast matters where char is signed, since 0xB1 would compare as
                // negative.
                const unsigned char b2 = static_cast<unsigned char>(rest[2]);
                // E0 B8 B1 is U+0E31, and B4 to BA are U+0E34 to U+0E3A, the vowels and dot
                // written above or below a letter.
                EXPECT_FALSE(rest[0] == '\xE0' && rest[1] == '\xB8' &&
                             (b2 == 0xB1 || (b2 >= 0xB4 && b2 <= 0xBA)));
                // E0 B9 87 to 8E are U+0E47 to U+0E4E, which include the tone marks.
                EXPECT_FALSE(rest[0] == '\xE0' && rest[1] == '\xB9' && b2 >= 0x87 && b2 <= 0x8E);
            } else {
                ASSERT_TRUE(shown.ends_with(ellipsis));
                EXPECT_TRUE(name.starts_with(shown.substr(0, shown.size() - ellipsis.size())));
            }
        }
    }
}

}  // namespace
