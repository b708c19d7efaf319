// Tests of a run's set-up and the headless loop.
#include "platform/headless/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace platform_headless;

std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a directory of its own, named after the running test, so that files left by one
// test can't satisfy or upset another.
struct RunnerTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("riftline-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A command line that fails to parse is recorded as a failure but doesn't stop the test:
    // ASSERT_* needs a function returning void, and this one returns the options.
    Options options(std::vector<std::string> args) {
        Options o;
        std::string error;
        EXPECT_TRUE(parse_command_line(args, o, error)) << error;
        return o;
    }
};

TEST_F(RunnerTest, TheLogFileGetsTheGamesLinesAndWarningsGoToStderr) {
    auto log = dir / "game.log";
    Options o = options({"--headless", "--save", ":memory:", "--scene", "LaneTest", "--log", log.string()});
    std::ostringstream err;
    {
        // The inner block destroys the session before the log is read back, so the check sees the
        // file as a finished run leaves it.
        Session s;
        ASSERT_EQ(s.open(o, err), kOk) << err.str();
        s.engine().log().game("OK1");
        s.engine().log().warn("something is missing");
        s.engine().log().game("กดได้");
    }
    // Comparing the whole file also proves that the warning stayed out of it and that the Thai
    // text came through byte for byte.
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
    // The draws alternate between the sessions, so they agree only if each has its own source: one
    // shared source would hand a and b successive numbers instead of equal ones.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.engine().random().range(0, 1000000), b.engine().random().range(0, 1000000));

    Session c;
    // The unknown name passes parsing, which options() checks, and is refused only when the
    // session opens.
    EXPECT_EQ(c.open(options({"--save", ":memory:", "--scene", "NoSuchScene"}), err), kBadInput);
    EXPECT_NE(err.str().find("--scene expects a scene index or name of the catalogue, got \"NoSuchScene\""),
              std::string::npos)
        << err.str();
}

TEST_F(RunnerTest, TheSaveFileKeepsValuesBetweenRuns) {
    // SetUp makes only dir, so "nested" doesn't exist yet and has to be created on the way to the
    // save.
    auto save = (dir / "nested" / "riftline.save").string();
    std::ostringstream err, out;
    {
        Session s;
        ASSERT_EQ(s.open(options({"--save", save, "--scene", "LaneTest"}), err), kOk) << err.str();
        s.engine().storage().set_int("Gold", 12);
    }
    Session s;
    ASSERT_EQ(s.open(options({"--save", save, "--scene", "LaneTest"}), err), kOk) << err.str();
    EXPECT_EQ(s.engine().storage().get_int("Gold"), 12);
}

TEST_F(RunnerTest, WithoutAScriptItRunsTheGivenFramesOrUntilQuit) {
    std::ostringstream err, out;
    Options o = options({"--save", ":memory:", "--scene", "LaneTest", "--frames", "12"});
    Session s;
    ASSERT_EQ(s.open(o, err), kOk) << err.str();
    EXPECT_EQ(run_headless(s, o, {}, out, err), kOk);
    EXPECT_EQ(s.engine().clock().frame, 12u);
    s.engine().quit();
    // After quit() the same 12-frame request adds nothing: the clock stays at 12, where a second
    // full run would bring it to 24.
    EXPECT_EQ(run_headless(s, o, {}, out, err), kOk);
    EXPECT_EQ(s.engine().clock().frame, 12u);
    EXPECT_EQ(out.str(), "");
}

TEST_F(RunnerTest, AScriptFileRunsAndAMissingOneIsABadArgument) {
    auto script = dir / "s.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is run. Its first two lines hold; the third wants one object of a tag nothing
    // carries, hence ":3:" in the message below.
    std::ofstream(script) << "frames 2\nexpect-scene LaneTest\nexpect-count NoSuchTag 1\n";
    std::ostringstream err, out;
    Options o = options({"--save", ":memory:", "--scene", "LaneTest", "--script", script.string()});
    Session s;
    ASSERT_EQ(s.open(o, err), kOk) << err.str();
    EXPECT_EQ(run_headless(s, o, {}, out, err), kExpectationFailed);
    EXPECT_NE(err.str().find(script.string() + ":3: expect failed"), std::string::npos) << err.str();

    Options missing = options({"--script", (dir / "none.txt").string()});
    EXPECT_EQ(run_headless(s, missing, {}, out, err), kBadInput);
    EXPECT_NE(err.str().find("--script expects a readable script file"), std::string::npos) << err.str();
}

}  // namespace
