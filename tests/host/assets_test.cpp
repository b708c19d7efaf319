// Tests of the asset resolver: for every kind, where a name is found (the assets folder, and for a
// font the system's after it), what is refused (a name leading out of its folder, anything but a
// plain file, a file past the kind's bound) and what a missing file says; listing a kind's folder.
#include "host/assets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using host::AssetKind;
using host::FileRead;

// Builds a throwaway tree under the temporary directory, points one resolver at it, and compares
// what find, read, list and missing report with files the tests have just put there. The tree has
// a folder for every kind, the sounds lying beside the assets root and not under it, and one more
// folder playing the system's fonts. SetUp wipes and remakes the tree, so the table test calls it
// again for every round. Members are initialised in the order they stand, so the paths must come
// before the resolver made from them.
struct AssetsTest : ::testing::Test {
    // The process id keeps two runs at the same time from deleting each other's files.
    fs::path dir = fs::temp_directory_path() / ("riftline-assets-" + std::to_string(::getpid()));
    fs::path root = dir / "assets", sounds = dir / "sounds", system = dir / "system";
    // Made while the fixture is constructed, before SetUp creates the folders, so the resolver is
    // handed paths that may not exist yet.
    host::Assets assets{
        root.string(), sounds.string(),
        std::make_shared<const host::SystemFonts>(std::vector<std::string>{system.string()}, false)};

    // The removal comes first because a run that died before TearDown may have left files behind;
    // removing a path that is not there is no error.
    void SetUp() override {
        fs::remove_all(dir);
        for (const fs::path& p :
             {root / "text", root / "tuning", root / "art", root / "fonts", sounds, system})
            fs::create_directories(p);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Mirrors where the resolver is expected to look. The font case leaves the switch for the last
    // return, so a kind added without a case here would land in the fonts folder.
    fs::path folder(AssetKind kind) const {
        switch (kind) {
            case AssetKind::text:
                return root / "text";
            case AssetKind::tuning:
                return root / "tuning";
            case AssetKind::picture:
                return root / "art";
            case AssetKind::sound:
                return sounds;
            case AssetKind::font:
                break;
        }
        return root / "fonts";
    }
    // Creates the parent folders, so a name such as sub/a.dat can be put directly. The stream is a
    // temporary, closed at the end of its statement, so the file is complete before the resolver
    // opens it.
    static void put(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

const char* kind_name(AssetKind kind) {
    switch (kind) {
        case AssetKind::text:
            return "text";
        case AssetKind::tuning:
            return "tuning";
        case AssetKind::picture:
            return "picture";
        case AssetKind::sound:
            return "sound";
        case AssetKind::font:
            break;
    }
    return "font";
}

// Where a case's file is put.
enum class Put { assets, system, both, nothing, fifo, folder, link, outside, too_large };

struct Case {
    const char* what;
    // A std::string and not a char pointer, because one row holds a NUL: its ten characters are
    // a.dat, the NUL and ../x.
    std::string name;
    Put put;
    // What is found: for a font, and for every other kind when they differ.
    FileRead font_status;
    FileRead other_status;
    // Compared as the start of the reported reason, so a row can stop at "it is larger than" and
    // leave out the bound, which depends on the kind.
    const char* why;  // for a status other than ok
};

TEST_F(AssetsTest, EveryKindIsFoundInItsFolderAndAFontInTheSystemsAfterIt) {
    // The name rows come in near pairs. sub/../../outside.dat goes one folder down and two up, so
    // it ends outside although it starts inside, while ..a.dat merely begins with two dots and is
    // an ordinary name.
    const std::vector<Case> cases = {
        {"in the assets", "a.dat", Put::assets, FileRead::ok, FileRead::ok, ""},
        {"in a folder of the assets", "sub/a.dat", Put::assets, FileRead::ok, FileRead::ok, ""},
        {"only the system's", "b.dat", Put::system, FileRead::ok, FileRead::missing,
         "No such file or directory"},
        {"the assets' before the system's", "c.dat", Put::both, FileRead::ok, FileRead::ok, ""},
        {"missing", "d.dat", Put::nothing, FileRead::missing, FileRead::missing, "No such file or directory"},
        {"a link to a file", "e.dat", Put::link, FileRead::ok, FileRead::ok, ""},
        {"a FIFO", "f.dat", Put::fifo, FileRead::refused, FileRead::refused, "it is not a plain file"},
        {"a folder", "g.dat", Put::folder, FileRead::refused, FileRead::refused, "it is a folder"},
        {"past the kind's bound", "h.dat", Put::too_large, FileRead::refused, FileRead::refused,
         "it is larger than"},
        {"out of its folder", "../outside.dat", Put::outside, FileRead::refused, FileRead::refused,
         "its name leads out of its folder"},
        {"out and back", "sub/../../outside.dat", Put::outside, FileRead::refused, FileRead::refused,
         "its name leads out of its folder"},
        {"absolute", "/etc/hostname", Put::nothing, FileRead::refused, FileRead::refused,
         "its name leads out of its folder"},
        {"empty", "", Put::nothing, FileRead::refused, FileRead::refused, "its name leads out of its folder"},
        {"a NUL inside", std::string("a.dat\0../x", 10), Put::assets, FileRead::refused, FileRead::refused,
         "its name leads out of its folder"},
        {"dots that are a name", "..a.dat", Put::assets, FileRead::ok, FileRead::ok, ""},
    };
    // Opening a FIFO for reading normally blocks until a writer comes, and none comes here, so the
    // time taken shows whether the resolver waited on one.
    const auto start = std::chrono::steady_clock::now();
    for (AssetKind kind :
         {AssetKind::text, AssetKind::tuning, AssetKind::picture, AssetKind::sound, AssetKind::font}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind_name(kind)) + ", " + c.what);
            // Starts from an empty tree again, so that no file put for an earlier round can answer
            // for this one.
            SetUp();
            // c_str() ends at the NUL, so that row really puts a.dat, which a resolver cutting the
            // name short would wrongly find. Joining an absolute name drops the folder in front,
            // which is why the /etc/hostname row must put nothing.
            const fs::path in_assets = folder(kind) / c.name.c_str();
            const fs::path in_system = system / c.name.c_str();
            switch (c.put) {
                case Put::assets:
                    put(in_assets, "assets");
                    break;
                case Put::system:
                    put(in_system, "system");
                    break;
                case Put::both:
                    put(in_assets, "assets");
                    put(in_system, "system");
                    break;
                case Put::link:
                    put(dir / "elsewhere.dat", "assets");
                    // The target lies outside the kind's folder: the name is what must stay
                    // inside, and a link found under it is followed.
                    fs::create_symlink(dir / "elsewhere.dat", in_assets);
                    break;
                case Put::fifo:
                    // An ASSERT, since without the FIFO the round would test a missing file
                    // instead.
                    ASSERT_EQ(::mkfifo(in_assets.c_str(), 0644), 0);
                    break;
                case Put::folder:
                    fs::create_directories(in_assets);
                    break;
                case Put::too_large:
                    put(in_assets, "");
                    // One byte past the bound is the smallest size to be refused. The file must
                    // exist before it can be resized, hence the empty put.
                    fs::resize_file(in_assets, host::Assets::bound(kind) + 1);
                    break;
                case Put::outside:
                    // What the name reaches is there: it is the name that is refused.
                    put(folder(kind).parent_path() / "outside.dat", "outside");
                    // For a kind under the root, ../outside.dat leads to the root, and from the
                    // system's folder it leads here. For sounds both lines write the same file.
                    put(dir / "outside.dat", "outside");
                    break;
                case Put::nothing:
                    break;
            }
            const FileRead want = kind == AssetKind::font ? c.font_status : c.other_status;
            // False when both folders hold the file, because the assets' copy must win.
            const bool from_system = kind == AssetKind::font && c.put == Put::system;

            const host::AssetFile found = assets.find(kind, c.name);
            // Starts with text in it, so a refused or missing read that left the string alone
            // would show.
            std::string out = "left over";
            const host::AssetFile read = assets.read(kind, c.name, out);
            // A file past its bound is seen to be there; only reading it refuses it.
            EXPECT_EQ(found.status, c.put == Put::too_large ? FileRead::ok : want);
            EXPECT_EQ(read.status, want);
            // Comparing as a string_view compares the characters, not the pointers. A missing font
            // must report its path in the assets, not the one in the system's folder.
            if (std::string_view(c.why) != "its name leads out of its folder") {
                EXPECT_EQ(read.path, (from_system ? in_system : in_assets).string());
                EXPECT_EQ(found.path, read.path);
            }
            if (want == FileRead::ok) {
                // The two folders' files hold different words, so the text read tells which one
                // was opened.
                EXPECT_EQ(out, from_system ? "system" : "assets");
                EXPECT_EQ(read.why, "");
            } else {
                EXPECT_EQ(out, "");
                // rfind from position 0 can match only at the start, so this asks whether the
                // reason begins with the row's text.
                EXPECT_EQ(read.why.rfind(c.why, 0), 0u) << read.why;
            }
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "nothing waited";
}

// The system's fonts are looked for by a file's name alone, never by a path, even one that stays
// inside the assets' fonts folder.
TEST_F(AssetsTest, TheSystemsFontsAreAskedForByNameOnly) {
    put(system / "Face.ttf", "system");
    // Lies exactly where joining the system's folder and sub/Face.ttf would lead, so the miss
    // below shows that neither the path nor its bare last part is tried there.
    put(system / "sub" / "Face.ttf", "system");
    EXPECT_TRUE(assets.find(AssetKind::font, "Face.ttf").ok());
    EXPECT_EQ(assets.find(AssetKind::font, "sub/Face.ttf").status, FileRead::missing);
    EXPECT_EQ(assets.find(AssetKind::font, "sub/Face.ttf").path,
              (root / "fonts" / "sub" / "Face.ttf").string());
}

TEST_F(AssetsTest, AKindsFolderListsItsPlainFilesInOrderAndTheStartUpCheckNamesWhatIsMissing) {
    put(sounds / "Theme.wav", "x");
    put(sounds / "Hit.wav", "x");
    put(sounds / "Another.ogg", "x");
    // A folder with a fitting name, which must stay out of the list.
    fs::create_directories(sounds / "folder.wav");
    put(system / "System.wav", "x");
    // The files were put in another order, Theme first, so the sorted result does not come from
    // the order of creation.
    EXPECT_EQ(assets.list(AssetKind::sound),
              (std::vector<std::string>{"Another.ogg", "Hit.wav", "Theme.wav"}));
    EXPECT_EQ(assets.list(AssetKind::font), std::vector<std::string>{})
        << "the system's fonts are not listed";
    // A folder that does not exist lists as empty and is not an error.
    EXPECT_EQ(host::Assets("/nonexistent", "/nonexistent").list(AssetKind::text), std::vector<std::string>{});

    put(root / "tuning" / "battle.txt", "x");
    fs::create_directories(root / "tuning" / "lane.txt");
    // battle.txt is there and drops out. lane.txt is a folder, so it counts as missing, and the
    // name leading out is reported with its .. kept as written.
    EXPECT_EQ(assets.missing(AssetKind::tuning, {"battle.txt", "lane.txt", "levels.txt", "../text/x"}),
              (std::vector<std::string>{(root / "tuning" / "lane.txt").string(),
                                        (root / "tuning" / "levels.txt").string(),
                                        (root / "tuning" / "../text/x").string()}));
}

// A moved install whose folders are links to the real ones is read through them.
TEST_F(AssetsTest, AnAssetsFolderOfLinkedFoldersIsReadThroughThem) {
    const fs::path real = dir / "real-text";
    put(real / "story_1.txt", "linked");
    // SetUp made a real folder here, and a link cannot be created over an existing name.
    fs::remove_all(root / "text");
    fs::create_directory_symlink(real, root / "text");
    std::string out;
    EXPECT_TRUE(assets.read(AssetKind::text, "story_1.txt", out).ok());
    EXPECT_EQ(out, "linked");
    EXPECT_EQ(assets.list(AssetKind::text), std::vector<std::string>{"story_1.txt"});
}

}  // namespace
