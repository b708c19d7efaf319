// Tests of the desktop run's set-up and the headless loop.
#include "app/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "battle/lane/character1.h"
#include "story/languages.h"
#include "story/text_files.h"

namespace {

using namespace app;
using namespace platform_headless;

// Opens real sessions on a folder of each test's own and checks what a run leaves behind: exit
// status, stderr text, log, save and settings files, and engine state. A test builds Options
// through the fixture, opens a Session with them, and then steps its engine or passes it to the
// script or headless runner. Where files or a second run matter, the first Session is closed by an
// inner block before they are looked at. Some tests change environment variables, which belong to
// the whole process and have to be put back.
std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    // A file that is missing or empty gives an empty string, with no failure of its own.
    s << in.rdbuf();
    return s.str();
}

// Gives each test a folder under the system's temporary one, made before the body and removed with
// all its contents after it. Objects local to the body, sessions among them, are gone by then.
struct RunnerTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The test's name keeps tests of one run out of each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("riftline-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Parses with the program's own parser, so the tests use the options as a user would type
    // them. It returns a value, which ASSERT does not allow, hence EXPECT: after a failure the
    // test goes on with what was parsed.
    Options options(std::vector<std::string> args) {
        Options o;
        std::string error;
        EXPECT_TRUE(parse_command_line(args, o, error)) << error;
        return o;
    }
};

// A copy of the game's assets/ in the test's folder, named by RIFTLINE_ASSETS while it lives.
struct RelocatedAssets {
    std::filesystem::path root;
    explicit RelocatedAssets(const std::filesystem::path& dir) : root(dir / "moved-assets") {
        // The copy has to come before setenv: the default Assets is asked for the original folder,
        // and once RIFTLINE_ASSETS is set it would name the empty new place.
        std::filesystem::copy(host::Assets{}.root(), root, std::filesystem::copy_options::recursive);
        ::setenv("RIFTLINE_ASSETS", root.c_str(), 1);
    }
    ~RelocatedAssets() { ::unsetenv("RIFTLINE_ASSETS"); }
    // Replaces the first line of `relative` that starts with `start` by `line`.
    void rewrite(const std::string& relative, const std::string& start, const std::string& line) {
        // The file is read whole before it is opened for writing below, as opening it with trunc
        // empties it.
        std::istringstream in(read_all(root / relative));
        std::string text, l;
        bool done = false;
        while (std::getline(in, l)) {
            // rfind from position 0 is a "starts with" test. An empty `start` fits any line, so it
            // replaces the first one, as the story file's rewrite does.
            if (!done && l.rfind(start, 0) == 0) l = line, done = true;
            text += l + "\n";
        }
        // ASSERT leaves this function before the write, so a failed search leaves the file as it
        // was; the calling test itself goes on.
        ASSERT_TRUE(done) << relative << " has no line starting " << start;
        // The stream is a temporary and closes at the end of the statement, so the new text is on
        // disk before a session reads it.
        std::ofstream(root / relative, std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(RunnerTest, AMovedAssetsFolderGivesTheTuningAndTheTextsFromThere) {
    // Made before the session opens, since the tuning and texts are read from the folder named at
    // that time, and destroyed after it, being declared first.
    RelocatedAssets moved(dir);
    // The " =" in the search text keeps longer keys that begin with the same words from being
    // taken.
    moved.rewrite("tuning/lane.txt", "Guardian.Character1.hp =", "Guardian.Character1.hp = 77");
    moved.rewrite("text/story_1.txt", "", "moved");
    moved.rewrite("text/ui.en.txt", "common.back =", "common.back = moved back");
    std::ostringstream err;
    Session s;
    ASSERT_EQ(s.open(options({"--save", ":memory:", "--scene", "LaneTest"}), err), kOk) << err.str();
    EXPECT_EQ(s.engine().assets().root(), moved.root.string());
    host::GameObject* guardian = s.engine().scene().find_any("Guardian");
    ASSERT_NE(guardian, nullptr);
    ASSERT_NE(guardian->get<game::Character1>(), nullptr);
    // 77 was written to the copied tuning only, so finding it on the Guardian shows that the value
    // went all the way from the moved folder into the scene.
    EXPECT_EQ(guardian->get<game::Character1>()->hp, 77);
    host::Log log;
    EXPECT_EQ(game::load_sentences(s.engine().assets(), "story_1.txt", log).front(), "moved");
    EXPECT_EQ(game::ui_text(s.engine().assets(), "en", "common.back", log), "moved back");
}

TEST_F(RunnerTest, AnAssetsFolderWithoutItsTuningRefusesToStartAndNamesTheFile) {
    for (const char* file : {"tuning/battle.txt", "tuning/lane.txt"}) {
        SCOPED_TRACE(file);
        RelocatedAssets moved(dir);
        std::filesystem::remove(moved.root / file);
        std::ostringstream err;
        Session s;
        EXPECT_EQ(s.open(options({"--save", ":memory:", "--scene", "LaneTest"}), err), kMissingAssets);
        EXPECT_NE(err.str().find((moved.root / file).string()), std::string::npos) << err.str();
        // The next turn copies to the same path, and a recursive copy without an overwrite option
        // fails on files that exist already.
        std::filesystem::remove_all(moved.root);
    }
}

TEST_F(RunnerTest, TheLogFileGetsTheGamesLinesAndWarningsGoToStderr) {
    auto log = dir / "game.log";
    Options o = options({"--headless", "--save", ":memory:", "--scene", "LaneTest", "--log", log.string()});
    std::ostringstream err;
    {
        // The block ends the session before the log file is read, so that its lines have been
        // written out.
        Session s;
        ASSERT_EQ(s.open(o, err), kOk) << err.str();
        s.engine().log().game("OK1");
        s.engine().log().warn("something is missing");
        s.engine().log().game("กดได้");
    }
    // Compared as a whole: two game lines in order, the Thai one byte for byte, and no warning
    // between them.
    EXPECT_EQ(read_all(log), "OK1\nกดได้\n");
    EXPECT_NE(err.str().find("something is missing"), std::string::npos);
    EXPECT_EQ(err.str().find("OK1"), std::string::npos);
}

TEST_F(RunnerTest, TheStartSceneAndSeedComeFromTheOptions) {
    std::ostringstream err, out;
    Session a, b;
    ASSERT_EQ(a.open(options({"--save", ":memory:", "--scene", "LaneTest", "--seed", "7"}), err), kOk)
        << err.str();
    ASSERT_EQ(b.open(options({"--save", ":memory:", "--scene", "LaneTest", "--seed", "7"}), err), kOk)
        << err.str();
    EXPECT_EQ(a.engine().scene().name(), "LaneTest");
    // Draws from both engines in step. Five equal values out of a million and one possible ones
    // each would hardly come about without the common seed.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.engine().random().range(0, 1000000), b.engine().random().range(0, 1000000));

    Session c;
    // The scene name passes the command line parser, which does not know the catalogue; opening
    // the session is what refuses it.
    EXPECT_EQ(c.open(options({"--save", ":memory:", "--scene", "NoSuchScene"}), err), kBadInput);
    EXPECT_NE(err.str().find("--scene expects a scene index or name of the catalogue, got \"NoSuchScene\""),
              std::string::npos)
        << err.str();
}

TEST_F(RunnerTest, TheSaveFileKeepsValuesBetweenRuns) {
    // "nested" does not exist yet, so this also checks that opening a session makes the save's
    // folder.
    auto save = (dir / "nested" / "riftline.save").string();
    std::ostringstream err, out;
    {
        Session s;
        ASSERT_EQ(s.open(options({"--save", save, "--scene", "LaneTest"}), err), kOk) << err.str();
        s.engine().storage().set_int("Gold", 12);
    }
    // The first session is closed by the block above, so 12 can only come from the file.
    Session s;
    ASSERT_EQ(s.open(options({"--save", save, "--scene", "LaneTest"}), err), kOk) << err.str();
    EXPECT_EQ(s.engine().storage().get_int("Gold"), 12);
}

// A variable of the environment set while it lives, as it was afterwards.
struct ScopedEnv {
    std::string name;
    // Empty optional means the variable was unset, which differs from set to an empty text; the
    // destructor needs to know which to restore.
    std::optional<std::string> was;
    ScopedEnv(const char* n, const char* value) : name(n) {
        // Read and copied before setenv, which replaces the value and may invalidate the pointer.
        if (const char* v = std::getenv(n)) was = v;
        ::setenv(n, value, 1);
    }
    ~ScopedEnv() { was ? (void)::setenv(name.c_str(), was->c_str(), 1) : (void)::unsetenv(name.c_str()); }
};

// The language starts as the device's, is chosen in the title's options, and stays chosen in the
// next runs and after a new game erased the save: it lives in the settings file beside the save,
// and the save holds none of it.
TEST_F(RunnerTest, TheChosenLanguageOutlivesTheRunAndANewGame) {
    ScopedEnv locale("LC_ALL", "th_TH.UTF-8");
    const std::string save = (dir / "riftline.save").string();
    const std::string settings = (dir / "riftline.settings").string();
    // Runs a script on an open session and fails the test with the script's own error text. It
    // passes no hooks, so these scripts cannot rely on any.
    auto script = [&](Session& s, const std::string& text) {
        std::ostringstream out, err;
        EXPECT_EQ(run_script(s.engine(), text, "test", out, err, {}), kOk) << err.str();
    };
    // The way from the start to the options panel, shared by both scripts below so that they press
    // the same buttons.
    const std::string open_options = "hold on\nframes 2\nhold off\nframes 2\npress OptionsButton\n";
    std::ostringstream err;
    {
        Session s;
        ASSERT_EQ(s.open(options({"--save", save}), err), kOk) << err.str();
        EXPECT_EQ(game::shown_language(s.engine().game()), "th") << "a Thai device";
        // UnlockedStage is set to 3 first so that the next session has progress to erase. One
        // press of the language button has to turn the label from Thai to English and the other
        // texts with it.
        script(s, "pref set-int UnlockedStage 3\n" + open_options +
                      "expect LanguageButtonLabel Text.text \"ไทย\"\npress LanguageButton\n"
                      "expect LanguageButtonLabel Text.text \"English\"\nexpect NewGameLabel Text.text \"New "
                      "Game\"\n");
    }
    // Looked at after the session is closed, when both files hold what the run left.
    EXPECT_NE(read_all(settings).find("language = en\n"), std::string::npos) << read_all(settings);
    EXPECT_EQ(read_all(save).find("language"), std::string::npos) << "the save holds no setting";
    {
        Session s;
        ASSERT_EQ(s.open(options({"--save", save}), err), kOk) << err.str();
        // LC_ALL still asks for Thai, so "en" can only be the stored choice.
        EXPECT_EQ(game::shown_language(s.engine().game()), "en");
        // A new game over the progress: the save starts over, the language stays.
        script(s, open_options +
                      "press OptionsBackButton\ntouch NewGame\npress StartOverYes\nframes 2\n"
                      "expect-pref UnlockedStage absent\n");
        // The script has just shown that UnlockedStage is gone, so the language outlived the
        // erasing within this run; the third session checks it for the next.
        EXPECT_EQ(game::shown_language(s.engine().game()), "en");
    }
    Session s;
    ASSERT_EQ(s.open(options({"--save", save}), err), kOk) << err.str();
    EXPECT_EQ(game::shown_language(s.engine().game()), "en");
    // All three sessions were opened with this one stream, so none of them had anything to report.
    EXPECT_EQ(err.str(), "");
}

// --language chooses as the button does; a language the game does not have is refused by name.
TEST_F(RunnerTest, TheLanguageOptionChoosesTheLanguageAndRefusesOneTheGameLacks) {
    // The device asks for Thai, so "both" below cannot be mistaken for the default.
    ScopedEnv locale("LC_ALL", "th_TH.UTF-8");
    const std::string save = (dir / "riftline.save").string();
    std::ostringstream err;
    {
        Session s;
        ASSERT_EQ(s.open(options({"--save", save, "--language", "both"}), err), kOk) << err.str();
        EXPECT_EQ(game::shown_language(s.engine().game()), "both");
    }
    // Opened without --language: the option of the earlier run was stored as a choice, not used
    // for that run alone.
    Session kept;
    ASSERT_EQ(kept.open(options({"--save", save}), err), kOk) << err.str();
    EXPECT_EQ(game::shown_language(kept.engine().game()), "both");
    Session bad;
    EXPECT_EQ(bad.open(options({"--save", ":memory:", "--language", "fr"}), err), kBadInput);
    EXPECT_NE(err.str().find("riftline: --language expects one of th, en, both, got \"fr\""),
              std::string::npos)
        << err.str();
}

TEST_F(RunnerTest, WithoutAScriptItRunsTheGivenFramesOrUntilQuit) {
    std::ostringstream err, out;
    Options o = options({"--save", ":memory:", "--scene", "LaneTest", "--frames", "12"});
    Session s;
    ASSERT_EQ(s.open(o, err), kOk) << err.str();
    EXPECT_EQ(run_headless(s, o, {}, out, err), kOk);
    EXPECT_EQ(s.engine().clock().frame, 12u);
    // After a quit the same options, 12 frames and all, run nothing more: the clock stays at 12,
    // and the status is still kOk.
    s.engine().quit();
    EXPECT_EQ(run_headless(s, o, {}, out, err), kOk);
    EXPECT_EQ(s.engine().clock().frame, 12u);
    EXPECT_EQ(out.str(), "");
}

TEST_F(RunnerTest, AScriptFileRunsAndAMissingOneIsABadArgument) {
    auto script = dir / "s.txt";
    std::ofstream(script) << "frames 2\nexpect-scene LaneTest\nexpect-count NoSuchTag 1\n";
    std::ostringstream err, out;
    Options o = options({"--save", ":memory:", "--scene", "LaneTest", "--script", script.string()});
    Session s;
    ASSERT_EQ(s.open(o, err), kOk) << err.str();
    EXPECT_EQ(run_headless(s, o, {}, out, err), kExpectationFailed);
    EXPECT_NE(err.str().find(script.string() + ":3: expect failed"), std::string::npos) << err.str();

    // These options go to the runner alone, with the session opened above, so the refusal comes
    // from reading the script and not from opening a game.
    Options missing = options({"--script", (dir / "none.txt").string()});
    EXPECT_EQ(run_headless(s, missing, {}, out, err), kBadInput);
    EXPECT_NE(err.str().find("--script expects a readable script file"), std::string::npos) << err.str();
}

// A script's screenshots are outputs like --log: one aimed at the save, at one of its files, at an
// input or at another output is refused with a message, and the save keeps its values.
TEST_F(RunnerTest, AScreenshotNeverOverwritesTheSaveAnInputOrAnotherOutput) {
    const std::string save = (dir / "riftline.save").string();
    {
        Session s;
        std::ostringstream err;
        ASSERT_EQ(s.open(options({"--save", save, "--scene", "LaneTest"}), err), kOk) << err.str();
        // The value each case looks for afterwards: a save that was overwritten or started anew
        // would not give 5.
        s.engine().storage().set_int("GetGold", 5);
    }
    std::ofstream(dir / "riftline.save.damaged-20260101-000000") << "an old damaged save";
    HarnessHooks hooks;
    // Stands in for the real screenshot writer and truncates whatever path it is given, so a
    // target that is wrongly let through does lose its contents and the checks below notice.
    hooks.screenshot = [](host::Engine&, const std::string& path, std::string&) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "PNG";
        return true;
    };
    const std::string script = (dir / "s.txt").string(), log = (dir / "game.log").string();
    struct Case {
        std::string shot, message;
    };
    // The second path reaches the save through ".", so files have to be compared by where they lie
    // and not by spelling. The -wal and .lock names and the damaged copy belong to the save as
    // well, and the last three are the settings, the script itself and the log.
    const std::vector<Case> cases = {
        {save,
         "screenshot expects a file other than the saved game, but \"" + save + "\" is \"" + save + "\""},
        {(dir / "." / "riftline.save").string(), "is \"" + save + "\""},
        {save + "-wal", "is \"" + save + "-wal\""},
        {save + ".lock", "is \"" + save + ".lock\""},
        {(dir / "riftline.save.damaged-20260101-000000").string(),
         "expects a file other than the saved game"},
        {(dir / "riftline.settings").string(),
         "screenshot expects a file other than the player's settings, but \"" +
             (dir / "riftline.settings").string() + "\" is \"" + (dir / "riftline.settings").string() + "\""},
        {script, "screenshot expects a file other than the --script file, but both are \"" + script + "\""},
        {log, "--log and screenshot expect two different files, but both are \"" + log + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        std::ofstream(script) << "frames 1\nscreenshot \"" << c.shot << "\"\n";
        Options o = options({"--save", save, "--scene", "LaneTest", "--script", script, "--log", log});
        std::ostringstream err, out;
        {
            Session s;
            ASSERT_EQ(s.open(o, err), kOk) << err.str();
            EXPECT_EQ(run_headless(s, o, hooks, out, err), kBadInput);
        }
        EXPECT_NE(err.str().find(script + ":2: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // The session that ran the script is closed by the block above. Reopening the save shows
        // that it still holds its value and, by the empty err2, that nothing about it is reported.
        Session again;
        std::ostringstream err2;
        ASSERT_EQ(again.open(options({"--save", save, "--scene", "LaneTest"}), err2), kOk) << err2.str();
        EXPECT_EQ(again.engine().storage().get_int("GetGold"), 5);
        EXPECT_EQ(err2.str(), "");
    }
    EXPECT_EQ(read_all(dir / "riftline.save.damaged-20260101-000000"), "an old damaged save");
    // The same screenshot twice, and one beside the save under another name, are written.
    const std::string shot = (dir / "shot.png").string();
    // The refusal is for files of another role: a script may write its own screenshot twice, and
    // riftline.png shares no more than the beginning of the save's name.
    std::ofstream(script) << "frames 1\nscreenshot " << shot << "\nscreenshot " << shot << "\nscreenshot "
                          << dir.string() << "/riftline.png\n";
    Options o = options({"--save", save, "--scene", "LaneTest", "--script", script});
    Session s;
    std::ostringstream err, out;
    ASSERT_EQ(s.open(o, err), kOk) << err.str();
    EXPECT_EQ(run_headless(s, o, hooks, out, err), kOk) << err.str();
    EXPECT_EQ(read_all(shot), "PNG");
    EXPECT_EQ(read_all(dir / "riftline.png"), "PNG");
}

// What the player sees when the save cannot be used: one line on stderr, and a game that runs.
TEST_F(RunnerTest, ADamagedSaveIsReportedOnceMovedAsideAndPlayGoesOn) {
    auto save = dir / "riftline.save";
    // Plain text in place of a save, kept so that the moved copy can be compared with it below.
    std::ofstream(save, std::ios::binary) << "this is not a saved game";
    std::ostringstream err;
    {
        Session s;
        ASSERT_EQ(s.open(options({"--save", save.string(), "--scene", "LaneTest", "--log",
                                  (dir / "game.log").string()}),
                         err),
                  kOk)
            << err.str();
        // Play goes on after the report: this value has to land in a new save under the old name,
        // where the second session finds it.
        s.engine().storage().set_int("GetGold", 3);
        s.engine().step();
    }
    const std::string text = err.str();
    const std::string line = "[riftline] the saved game \"" + save.string() + "\" is damaged";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    // Searches again from one character past the first hit, so any second copy of the line is
    // found.
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "said more than once: " << text;
    EXPECT_EQ(read_all(dir / "game.log").find("damaged"), std::string::npos)
        << "a host line in the game's log";
    int moved = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("riftline.save.damaged-", 0) == 0) {
            // Exactly one file may be moved aside, with its bytes unchanged, so that the player's
            // old data is not lost.
            ++moved;
            EXPECT_EQ(read_all(e.path()), "this is not a saved game");
        }
    EXPECT_EQ(moved, 1);
    std::ostringstream again;
    Session s;
    ASSERT_EQ(s.open(options({"--save", save.string(), "--scene", "LaneTest"}), again), kOk);
    EXPECT_EQ(s.engine().storage().get_int("GetGold"), 3);
    // The new save is sound, so the second run has nothing to say.
    EXPECT_EQ(again.str(), "");
}

// Neither HOME nor XDG_DATA_HOME: one line on stderr, and the player sees the notice and marker
// that say nothing is being saved.
TEST_F(RunnerTest, NoDataFolderAtAllIsOneLineAndANoticeOnScreen) {
    // Holds just the variables that were set, as copies, since unsetenv follows at once; the
    // others need no restoring.
    std::vector<std::pair<const char*, std::string>> kept;
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
        if (const char* v = std::getenv(name)) kept.emplace_back(name, v);
        ::unsetenv(name);
    }
    std::ostringstream err;
    Session s;
    const int status = s.open(options({"--scene", "Hub"}), err);
    // Put back before the first ASSERT, which would leave the test and hand later tests an
    // environment without a home.
    for (const auto& [name, value] : kept) ::setenv(name, value.c_str(), 1);
    ASSERT_EQ(status, kOk) << err.str();
    // The whole of stderr is compared, so a second line about the same trouble would fail here.
    EXPECT_EQ(
        err.str(),
        "[riftline] there is no folder to keep the saved game in (neither XDG_DATA_HOME nor HOME is set); "
        "this run keeps its progress in memory only\n");
    s.engine().step();
    host::GameObject* notice = s.engine().scene().find_any("SaveNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->active());
    // 420 steps, seven seconds at sixty frames a second; after them the marker has to be on
    // screen.
    for (int i = 0; i < 7 * 60; ++i) s.engine().step();
    host::GameObject* marker = s.engine().scene().find_any("SaveMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->active());
}

TEST_F(RunnerTest, ADataFolderThatCannotBeMadeMeansAnInMemorySaveAndOneLine) {
    // The default save path, under a data folder whose place is taken by a plain file.
    std::ofstream(dir / "data") << "a file where the data folder should be";
    // Copied into `kept` before setenv, and the pointer afterwards serves only to tell whether the
    // variable was set.
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string kept = before ? before : "";
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    std::ostringstream err;
    Session s;
    const int status = s.open(options({"--scene", "LaneTest"}), err);
    if (before)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(status, kOk) << err.str();
    // The plain file "data" stands where a folder is needed, so "riftline" cannot be made under
    // it; the message names the save path that was wanted.
    EXPECT_NE(err.str().find("the folder of the saved game \"" +
                             (dir / "data" / "riftline" / "riftline.save").string() + "\" cannot be made"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("in memory only"), std::string::npos) << err.str();
    // The save in memory still takes and gives values within the run, so the game needs no special
    // case for it.
    s.engine().storage().set_text("Playernames", "Kai");
    EXPECT_EQ(s.engine().storage().get_text("Playernames"), "Kai");
    s.engine().step();
}

}  // namespace
