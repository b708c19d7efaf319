// Tests of the program's options.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace app;

// Checks how argument lists become Options, where the save lies by default and what the usage text
// holds. The parser tests look at the result, the filled Options and the error text; the usage
// tests search usage(), and one of them takes the option names from the parser's own error. The
// save path test changes HOME and XDG_DATA_HOME for the whole process, so it has to put them back
// at its end.
TEST(CommandLine, ReadsEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse_command_line({"--headless", "--scene", "LaneTest", "--save", ":memory:", "--seed=42",
                                    "--log", "out.log", "--script", "-"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "LaneTest");
    EXPECT_EQ(o.save, ":memory:");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.log, "out.log");
    EXPECT_EQ(o.script, "-");
    EXPECT_FALSE(o.frames);

    ASSERT_TRUE(parse_command_line({"--frames", "600", "--scene=3"}, o, error)) << error;
    EXPECT_TRUE(o.headless);  // frames run headless
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.scene, "3");
    // The first parse stored ":memory:" in this same object, so an empty save shows that a parse
    // begins from defaults and does not add to what was there.
    EXPECT_FALSE(o.save);

    ASSERT_TRUE(parse_command_line(
        {"--balance", "--runs", "5", "--out", "docs", "--stages=1,6", "--jobs", "2", "--seed", "3"}, o,
        error))
        << error;
    EXPECT_TRUE(o.balance);
    EXPECT_EQ(o.runs, 5);
    EXPECT_EQ(o.out, "docs");
    EXPECT_EQ(o.stages, (std::vector<int32_t>{1, 6}));
    EXPECT_EQ(o.jobs, 2);
    EXPECT_EQ(o.seed, 3u);
    // --seed and --seeds fill separate fields: the single 3 went to seed and leaves the list
    // unset.
    EXPECT_FALSE(o.seeds);

    ASSERT_TRUE(parse_command_line({"--balance", "--seeds", "11,22,33"}, o, error)) << error;
    EXPECT_EQ(o.seeds, (std::vector<uint64_t>{11, 22, 33}));
    ASSERT_TRUE(parse_command_line({"--balance", "--seeds=7"}, o, error)) << error;
    EXPECT_EQ(o.seeds, (std::vector<uint64_t>{7}));

    ASSERT_TRUE(parse_command_line({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.balance);
    ASSERT_TRUE(parse_command_line({"--help"}, o, error));
    EXPECT_TRUE(o.help);
}

TEST(CommandLine, BadArgumentsNameTheArgumentAndWhatWasExpected) {
    // Each message is a piece that the error must contain, not the whole of it.
    // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold, so it has to be refused
    // and not wrapped to 0. "1,,2" and "1," both hold an empty entry, in the middle and at the
    // end.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fast"}, "unknown argument \"--fast\""},
        {{"level1"}, "unknown argument \"level1\""},
        {{"--scene"}, "--scene expects a scene index or name"},
        {{"--seed", "abc"}, "--seed expects a whole number"},
        {{"--seed", "-1"}, "--seed expects a whole number"},
        {{"--frames", "-5"}, "--frames expects a whole number of frames"},
        {{"--frames", "10x"}, "--frames expects a whole number of frames"},
        {{"--save="}, "--save expects a save file path or :memory:, got an empty value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--script", "a.txt", "--frames", "3"}, "--frames cannot be combined with --script"},
        {{"--seed", "18446744073709551616"},
         "--seed expects a whole number, 0 or more, got \"18446744073709551616\""},
        {{"--frames", "99999999999999999999"}, "--frames expects a whole number of frames, 0 or more"},
        {{"--log"}, "--log expects a log file path"},
        {{"--script="}, "--script expects a script file path or - for standard input, got an empty value"},
        {{"-x"},
         "unknown argument \"-x\"; expected one of --headless, --scene, --save, --language, --seed, --log, "
         "--script, --frames, --record, --replay, --hash, --balance, --runs, --out, --stages, --jobs, "
         "--seeds, "
         "--export-save, --import-save, --help"},
        {{"--help=me"}, "--help takes no value, got \"me\""},
        {{"--balance", "--runs", "0"}, "--runs expects a whole number from 1 to 10000, got \"0\""},
        {{"--balance", "--jobs", "many"}, "--jobs expects a whole number from 1 to 10000, got \"many\""},
        {{"--balance", "--stages", "7"}, "--stages expects stage numbers from 1 to 6 separated by commas"},
        {{"--balance", "--stages", "1,,2"}, "--stages expects stage numbers from 1 to 6"},
        {{"--balance", "--stages", "1,"}, "--stages expects stage numbers from 1 to 6"},
        {{"--balance", "--seeds", "11,,33"},
         "--seeds expects seeds (whole numbers, 0 or more) separated by commas"},
        {{"--balance", "--seeds", "11,-2"}, "--seeds expects seeds"},
        {{"--balance", "--seeds", "1", "--seed", "2"}, "--seed cannot be combined with --seeds"},
        {{"--seeds", "1,2"}, "--seeds belongs to the balance tool"},
        {{"--runs", "3"}, "--runs belongs to the balance tool; expected it with --balance"},
        {{"--out", "x"}, "--out belongs to the balance tool"},
        {{"--balance", "--script", "a.txt"}, "--script cannot be combined with --balance"},
        {{"--balance", "--replay", "a.replay"}, "cannot be combined with --balance"},
    };
    for (auto& [args, message] : cases) {
        // New for each case, so that an error left by the case before cannot satisfy this one.
        Options o;
        std::string error;
        EXPECT_FALSE(parse_command_line(args, o, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(CommandLine, TheSaveLivesInThePerUserDataFolder) {
    // Copied into strings at once, since the setenv calls below may invalidate the pointers getenv
    // gave.
    std::string old_xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(default_save_path(), "/data/riftline/riftline.save");
    setenv("XDG_DATA_HOME", "relative", 1);  // only absolute paths count
    EXPECT_EQ(default_save_path(), "/home/player/.local/share/riftline/riftline.save");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(default_save_path(), "/home/player/.local/share/riftline/riftline.save");
    // With both variables gone there is no folder to build on, and the answer is an empty path,
    // not a relative one.
    unsetenv("HOME");
    EXPECT_EQ(default_save_path(), "");
    // Both variables are unset by now, so an empty copy needs no call. The checks above are
    // EXPECT, not ASSERT, so a failing one still gets here.
    if (!old_home.empty()) setenv("HOME", old_home.c_str(), 1);
    if (!old_xdg.empty()) setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
}

TEST(CommandLine, UsageListsOptionsAndScriptCommands) {
    std::string u = usage();
    for (const char* part : {"--headless", "--scene", "--save", "--seed", "--log", "--script", "--frames",
                             "expect-pref", "screenshot", "Exit status"})
        EXPECT_NE(u.find(part), std::string::npos) << part;
}

// Every option the parser takes (as its message for an unknown argument lists them) has a line of
// the usage text to itself, with what it does.
TEST(CommandLine, UsageHasALineWithItsHelpForEveryOptionTheParserTakes) {
    // An unknown argument is passed on purpose: the error lists the options the parser takes, so a
    // new option is checked here without a second list to keep up.
    Options o;
    std::string error;
    ASSERT_FALSE(parse_command_line({"--no-such-option"}, o, error));
    // "expected one of " is 16 characters long. The rest of the message is taken as the list, so
    // nothing may follow the last name.
    const std::string listed = error.substr(error.find("expected one of ") + 16);
    const std::string u = usage();
    size_t options = 0;
    for (size_t at = 0; at < listed.size();) {
        // The last name has no comma after it: find gives npos, and min turns that into the end of
        // the list. `at` then becomes size + 2, which ends the loop.
        const size_t comma = std::min(listed.find(", ", at), listed.size());
        const std::string name = listed.substr(at, comma - at);
        at = comma + 2;
        ++options;
        // The space after the name keeps --seed from matching the line of --seeds; the line end
        // and two spaces before it keep out mentions inside other help texts.
        const size_t line = u.find("\n  " + name + " ");
        ASSERT_NE(line, std::string::npos) << name << " has no line in the usage text";
        // `line` is the position of the line end before the option. With it at 10 and the next one
        // at 60, the text is the 49 characters from 11 to 59.
        const std::string text = u.substr(line + 1, u.find('\n', line + 1) - line - 1);
        EXPECT_GT(text.size(), 22u) << name << " has no help: \"" << text << "\"";
        // Index 22 is the twenty-third character, counting the two leading spaces: help texts have
        // to be lined up so that this column is not blank.
        EXPECT_NE(text[22], ' ') << name << "'s help does not start in its column: \"" << text << "\"";
    }
    // Guards against a list cut short, which would let the loop pass after checking few names or
    // none.
    EXPECT_GE(options, 16u);
}

}  // namespace
