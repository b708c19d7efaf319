// Tests of the picture catalogue's and the art files' faults: each is one message naming the
// picture, the file and what was wrong, the picture is drawn as the placeholder, and the other
// pictures load as usual.
#include "platform/sdl/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "host/log.h"
#include "sdl_test_kit.h"

namespace {

// Both tests write a catalogue and art into a temporary directory, hand it to a Pictures drawing
// through a small canvas, and ask for pictures over several frames, closing each with end_frame.
// Faults are collected in the Log passed to get and read only after the frame loop, so a warning
// repeated per frame shows up as a wrong count. The first test walks a table of faults, each with
// its own directory, Pictures and Log; the second puts several bad lines into one catalogue.
struct ArtFault {
    const char* name;                  // the picture asked for
    const char* line;                  // its catalogue line, or null for none
    const char* file;                  // the art file the line names
    std::optional<std::string> bytes;  // the file's bytes; absent: no such file
    std::vector<std::string> message;  // parts of the one message, in order
};

// Stands for the good picture, while its first half becomes cut.svg, which lacks the closing tag.
const std::string kSvg = sdl_kit::kWhiteSquareSvg;

TEST(Pictures, EachFaultyPictureIsOneMessageAndAPlaceholderWhileTheOthersLoad) {
    const ArtFault cases[] = {
        {"gone_0",
         "gone_0 = gone.svg",
         "gone.svg",
         std::nullopt,
         {"picture \"gone_0\": ",
          "/art/gone.svg cannot be read (No such file or directory): drawn as a placeholder"}},
        {"text_0",
         "text_0 = sub/text.svg",
         "sub/text.svg",
         "this is not a picture",
         {"picture \"text_0\": ", "/art/sub/text.svg is not an SVG file: drawn as a placeholder"}},
        {"cut_0",
         "cut_0 = cut.svg",
         "cut.svg",
         kSvg.substr(0, kSvg.size() / 2),
         {"picture \"cut_0\": ", "/art/cut.svg is cut short or damaged: expected a closing </svg>"}},
        {"empty_0",
         "empty_0 = empty.svg",
         "empty.svg",
         "",
         {"picture \"empty_0\": ", "/art/empty.svg is not an SVG file"}},
        {"photo_0",
         "photo_0 = photo.png",
         "photo.png",
         "\x89PNG\r\n\x1a\n damaged",
         {"picture \"photo_0\": ", "/art/photo.png cannot be loaded (", "drawn as a placeholder"}},
        {"ลิง unlisted_0",
         nullptr,
         "",
         std::nullopt,
         {"picture \"ลิง unlisted_0\" is not in the picture catalogue ",
          "/art/catalogue.txt: drawn as a placeholder"}},
    };
    for (const ArtFault& c : cases) {
        SCOPED_TRACE(c.name);
        sdl_kit::TempDir assets{"pictures"};
        std::string catalogue = "# test\ngood_0 = good.svg\n";
        // A null line must be skipped, since a std::string cannot be built from null; the picture
        // is then asked for without an entry.
        if (c.line) catalogue += std::string(c.line) + "\n";
        assets.write("art/catalogue.txt", catalogue);
        assets.write("art/good.svg", kSvg);
        // Tests the optional itself, so nullopt leaves gone.svg unwritten and opening it fails.
        if (c.bytes) assets.write(std::string("art/") + c.file, *c.bytes);

        sdl_kit::Canvas canvas(64, 64);
        // Declared after the canvas, so it is destroyed first, while the renderer it was given
        // still exists.
        platform_sdl::Pictures pictures(canvas.renderer.get(), host::Assets(assets.path.string(), ""));
        host::Log log;
        for (int frame = 0; frame < 10; ++frame) {
            // A faulty picture comes back as null on every frame; the placeholder is fetched
            // separately below.
            EXPECT_EQ(pictures.get(c.name, 40, 40, log), nullptr);
            EXPECT_NE(pictures.get("good_0", 40, 40, log), nullptr);
            pictures.end_frame();
        }
        EXPECT_NE(pictures.placeholder(), nullptr);
        // Has to be an ASSERT, because the next line reads element 0.
        ASSERT_EQ(log.warnings().size(), 1u) << ::testing::PrintToString(log.warnings());
        const std::string& w = log.warnings()[0];
        size_t at = 0;
        for (const std::string& part : c.message) {
            // Searching from the end of the previous part enforces their order and leaves the text
            // between them free, such as the reason after "cannot be loaded (".
            size_t found = w.find(part, at);
            EXPECT_NE(found, std::string::npos) << "missing \"" << part << "\" in: " << w;
            if (found != std::string::npos) at = found + part.size();
        }
    }
}

TEST(Pictures, BadCatalogueLinesAreNamedOnceWithTheirLineAndTheRestLoads) {
    sdl_kit::TempDir assets{"pictures"};
    assets.write("art/catalogue.txt",
                 "# test\n"
                 "no separator here\n"
                 "good_0 = good.svg\n"
                 " = nameless.svg\n"
                 "good_0 = other.svg\n"
                 "also_0 = good.svg\n");
    assets.write("art/good.svg", kSvg);
    sdl_kit::Canvas canvas(64, 64);
    platform_sdl::Pictures pictures(canvas.renderer.get(), host::Assets(assets.path.string(), ""));
    host::Log log;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_NE(pictures.get("good_0", 20, 20, log), nullptr);
        EXPECT_NE(pictures.get("also_0", 20, 20, log), nullptr);
        pictures.end_frame();
    }
    const std::string file = (assets.path / "art").string() + "/catalogue.txt";
    const std::vector<std::string> expected = {
        file + ":2: expected \"name = file.svg\", got \"no separator here\"",
        file + ":4: expected \"name = file.svg\", got \"= nameless.svg\"",
        file + ":5: picture \"good_0\" is listed twice; the first line stands",
    };
    // Comparing whole lists checks wording, order and count: five frames still give three
    // warnings.
    EXPECT_EQ(log.warnings(), expected);
}

}  // namespace
