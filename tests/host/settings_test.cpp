// Tests of the settings store: its values outlive the run, a bad file is reported line by line and
// kept aside before it is replaced, a missing or unreadable one never stops the game, and the file
// stands beside the save.
#include "host/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/log.h"

namespace {

namespace fs = std::filesystem;

// The folder carries the running test's name, so two tests of this fixture never work on the same
// files.
struct SettingsFile : ::testing::Test {
    fs::path dir;
    std::string path;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("riftline-settings-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that died before TearDown leaves its folder behind; clearing it first keeps old
        // files out of this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "riftline.settings").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }
    // A missing file reads as an empty string, so a check that needs the file to be there must ask
    // fs::exists as well.
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Each warning ends in a newline, so one comparison checks both the texts and their number,
    // and an empty result means no warning at all.
    static std::string warnings(const host::Log& log) {
        std::string all;
        for (const std::string& w : log.warnings()) all += w + "\n";
        return all;
    }
};

TEST_F(SettingsFile, AValueSetInOneRunIsThereInTheNext) {
    host::Log log;
    {
        host::Settings s;
        s.open(path, log, false);
        EXPECT_TRUE(fs::exists(path)) << "the first run writes the file, with no values";
        s.set("language", "th");
        EXPECT_EQ(s.get("language"), "th");
        // The open of a missing file counts as the first write and the set as the second.
        EXPECT_EQ(s.writes(), 2u);
    }
    host::Settings again;
    again.open(path, log);
    EXPECT_EQ(again.get("language"), "th");
    EXPECT_EQ(warnings(log), "");
    EXPECT_FALSE(fs::exists(path + ".new"));
    // An empty value takes the key away.
    again.set("language", "");
    // The store `again` is still alive here, so the removal must have reached the file during set
    // and not on destruction.
    host::Settings third;
    third.open(path, log);
    EXPECT_EQ(third.get("language"), "");
    // get gives an empty text for an absent key too, so only the file's own bytes show that the
    // key is gone.
    EXPECT_EQ(read(path).find("language"), std::string::npos) << read(path);
}

TEST_F(SettingsFile, ABadLineIsReportedWithTheFileAndLineAndTheRestIsKept) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"no equals sign", "expected `key = value`"},
        {"bad key! = x", "expected a key of letters, digits, '.' and '_' before ` = `"},
        {"volume = \xFF", "the value of `volume` is not one line of UTF-8 text"},
        {"language = en", "`language` was given before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line is always the third, after a comment and a good value, which gives the
        // `:3:` expected below. The comment and the blank fourth line must raise no warning.
        write("# a comment\nlanguage = th\n" + std::string(c.line) + "\n\nother = kept\n");
        host::Log log;
        host::Settings s;
        s.open(path, log);
        EXPECT_EQ(warnings(log), path + ":3: " + c.message + "; the line is skipped\n");
        // In the last case the line `language = en` is well formed but comes second, so the
        // earlier `th` stands.
        EXPECT_EQ(s.get("language"), "th");
        EXPECT_EQ(s.get("other"), "kept");
        // The first write keeps the file as it was, then writes the good values.
        const std::string before = read(path);
        s.set("language", "en");
        // The cases share one folder, so from the second round on a .bad file of the round before
        // is already there and must give way to this round's bytes.
        EXPECT_EQ(read(path + ".bad"), before);
        EXPECT_NE(warnings(log).find("the settings file " + path +
                                     " had lines it could not read; it is kept as " + path + ".bad"),
                  std::string::npos)
            << warnings(log);
        host::Settings again;
        // The first log already holds this round's warnings, so the reopening gets a log of its
        // own.
        host::Log quiet;
        again.open(path, quiet);
        EXPECT_EQ(warnings(quiet), "") << "the rewritten file is clean";
        EXPECT_EQ(again.get("language"), "en");
        EXPECT_EQ(again.get("other"), "kept");
    }
}

TEST_F(SettingsFile, AMissingFileIsSaidOnlyWhenTheSaveBesideItWasThere) {
    {
        host::Log log;
        host::Settings first_run;
        // The false says that no save stands beside the file, so a missing file counts as a first
        // run and is not worth a warning.
        first_run.open(path, log, false);
        EXPECT_EQ(warnings(log), "");
    }
    // Opening wrote the file, so it is removed again to stand for settings that were lost while
    // the save stayed.
    fs::remove(path);
    host::Log log;
    host::Settings lost;
    lost.open(path, log, true);
    EXPECT_EQ(warnings(log),
              "no settings file " + path +
                  " beside the save: the settings start as on a first run (the language follows "
                  "the device)\n");
    EXPECT_EQ(lost.get("language"), "");
    EXPECT_TRUE(fs::exists(path)) << "written again, so the next run finds it";
}

TEST_F(SettingsFile, AFileThatCannotBeReadOrWrittenKeepsTheRunsSettingsInMemory) {
    // A folder at this path can be neither read nor replaced as a file, even by root, so the test
    // does not depend on permissions.
    fs::create_directories(path);  // a folder where the file should be
    host::Log log;
    host::Settings s;
    s.open(path, log);
    EXPECT_EQ(warnings(log), "cannot read the settings file " + path +
                                 " (expected a readable file); this run keeps its settings in memory only\n");
    s.set("language", "en");
    EXPECT_EQ(s.get("language"), "en");
    EXPECT_FALSE(s.on_disk());
    EXPECT_EQ(log.warnings().size(), 1u) << "said once";
    EXPECT_TRUE(fs::is_directory(path)) << "left as it was";

    // A folder that cannot take the new file: the write fails and says so once.
    host::Log log2;
    host::Settings t;
    // The parent folder does not exist. The false keeps the missing file itself quiet, so the one
    // warning expected below can only come from a failed write, however many writes are tried.
    t.open((dir / "missing-folder" / "riftline.settings").string(), log2, false);
    t.set("language", "th");
    t.set("language", "en");
    EXPECT_EQ(t.get("language"), "en");
    // This stops the test on a wrong count, because the next lines index the first warning.
    ASSERT_EQ(log2.warnings().size(), 1u) << warnings(log2);
    EXPECT_NE(log2.warnings()[0].find("cannot write the settings file"), std::string::npos);
    EXPECT_NE(log2.warnings()[0].find("this run keeps its settings in memory only"), std::string::npos);
}

TEST_F(SettingsFile, AValueThatIsNotOneLineIsRefused) {
    host::Log log;
    host::Settings s;
    s.open(path, log, false);
    // Written as it stands, this value would add a line `volume = 1` to the file, which the next
    // run would read as a setting of its own.
    s.set("language", "th\nvolume = 1");
    s.set("bad key", "x");
    EXPECT_EQ(s.get("language"), "");
    // One warning is for the value with a line break and one for the key with a space.
    EXPECT_EQ(log.warnings().size(), 2u) << warnings(log);
    EXPECT_EQ(read(path).find("volume"), std::string::npos);
}

TEST(SettingsInMemory, KeepValuesAndWriteNothing) {
    // Without a call to open the store has no file, so set changes memory only and the write count
    // stays at zero.
    host::Settings s;
    s.set("language", "en");
    EXPECT_EQ(s.get("language"), "en");
    EXPECT_EQ(s.writes(), 0u);
    EXPECT_FALSE(s.on_disk());
}

TEST(SettingsPath, StandsBesideTheSave) {
    EXPECT_EQ(host::settings_path_for("/home/a/.local/share/riftline/riftline.save"),
              "/home/a/.local/share/riftline/riftline.settings");
    EXPECT_EQ(host::settings_path_for("/save/riftline.save"), "/save/riftline.settings");
    EXPECT_EQ(host::settings_path_for("game"), "game.settings");
    // Only a dot in the last part of the path starts an extension. Cutting at the last dot of the
    // whole path would give `dir.settings` here.
    EXPECT_EQ(host::settings_path_for("dir.v2/game"), "dir.v2/game.settings");
    // A save in memory has no folder, and the empty path stands for no settings file.
    EXPECT_EQ(host::settings_path_for(":memory:"), "");
}

}  // namespace
