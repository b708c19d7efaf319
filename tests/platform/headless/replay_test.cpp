// Tests of recording and replaying a session: a recorded run replays to the same state, a
// replay re-recorded gives the same file, and bad replay files are refused with the line and what
// was expected.
#include "platform/headless/replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "content/game_hash.h"
#include "host/log.h"
#include "host/state_hash.h"
#include "host/storage.h"
#include "monkey.h"

namespace {

using namespace app;
using namespace platform_headless;

// Binary mode keeps the bytes as they are on disk, so recordings can be compared exactly. A file
// that cannot be opened gives an empty string and no error, and the caller's own checks then fail.
std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts differ, with both versions, or empty when they are equal.
std::string first_difference(const std::string& a, const std::string& b) {
    // Walks both texts in step, which lets a failed comparison of two long recordings print one
    // line and not both files. Because getline drops the newline, "a\n" and "a" count as equal: a
    // missing newline at the very end is not reported.
    std::istringstream x(a), y(b);
    std::string p, q;
    for (int n = 1;; ++n) {
        bool more_x = static_cast<bool>(std::getline(x, p)), more_y = static_cast<bool>(std::getline(y, q));
        if (!more_x && !more_y) return {};
        if (more_x != more_y || p != q)
            return "line " + std::to_string(n) + ": \"" + (more_x ? p : "(none)") + "\" vs \"" +
                   (more_y ? q : "(none)") + "\"";
    }
}

void write_all(const std::filesystem::path& p, const std::string& text) {
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before a session opens it.
    std::ofstream(p, std::ios::binary) << text;
}

std::string header(uint64_t seed = 5) {
    return std::string("riftline-replay version ") + game_version() + " seed " + std::to_string(seed) + "\n";
}

// Gives each test a directory of its own for its files, plus the two helpers that turn arguments
// into options and replay a file in a new session.
struct ReplayTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The process id together with the test's name keeps tests that run at the same time, in
        // one process or several, from sharing files.
        dir = std::filesystem::temp_directory_path() /
              ("riftline-replay-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // For arguments that must parse. A refusal is recorded as a failure but does not stop the
    // test, so the options come back as far as they were read.
    static Options options(std::vector<std::string> args) {
        Options o;
        std::string error;
        EXPECT_TRUE(parse_command_line(args, o, error)) << error;
        return o;
    }
    // Replays `file` in a new session; the state hash at its end, or 0 when it did not run.
    uint64_t replay(const std::filesystem::path& file, std::string* record_again = nullptr,
                    int* status = nullptr) {
        // The in-memory save means the replay sees no save left on disk: whatever saved values it
        // needs have to come from the replay file.
        std::vector<std::string> args{"--replay", file.string(), "--save", ":memory:"};
        if (record_again) args.insert(args.end(), {"--record", *record_again});
        Options o = options(args);
        std::ostringstream out, err;
        Session s;
        // A file refused at opening fails the test here, even for a caller that passes `status`,
        // and leaves `status` untouched. Tests of refused files therefore call Session::open
        // themselves.
        if (s.open(o, err) != kOk) {
            ADD_FAILURE() << err.str();
            return 0;
        }
        int ran = run_headless(s, o, {}, out, err);
        if (status) *status = ran;
        // Passing `status` says that the run may end in something other than kOk, which the caller
        // then judges. Without it, a run that does not end in kOk is a failure. The hash is
        // returned either way.
        EXPECT_TRUE(status || ran == kOk) << err.str();
        return content::game_state_hash(s.engine());
    }
};

// A monkey's session of `minutes`, recorded: the state hash at its end. Its forced scene changes
// are plain loads, which the recording keeps.
uint64_t record_monkey(const std::filesystem::path& file, double minutes, uint64_t seed,
                       monkey::Counts* counts) {
    Options o;
    std::string error;
    EXPECT_TRUE(parse_command_line(
        {"--save", ":memory:", "--seed", std::to_string(seed), "--scene", "1", "--record", file.string()}, o,
        error));
    std::ostringstream err;
    Session s;
    EXPECT_EQ(s.open(o, err), kOk) << err.str();
    // The monkey gets a seed derived from the session's, so seed 3 gives it 94. Its draws come
    // from its own generator, so choosing inputs uses up none of the game's random numbers. It
    // jumps to another scene every 3600 frames, a minute at 60 frames a second.
    monkey::Monkey player(s.engine(), seed * 31 + 1, 60 * 60);
    // The monkey's default scene change also sets the time scale to 1, and the replay format has
    // no kind of line for that. Kept here, it would change the recorded run in a way the replay
    // could not repeat.
    player.force_load = [&s](const std::string& scene) { monkey::load(s.engine(), scene); };
    // Fifteen minutes make 54000 frames. With an input on about one frame in ten, that is some
    // 5400 inputs, far above the 1000 the test asks for.
    for (long f = 0; f < static_cast<long>(minutes * 3600); ++f) player.step();
    if (counts) *counts = player.counts;
    // The hash is taken while the session is open. The session ends on return, before the caller
    // reads the file and looks for its end line.
    return content::game_state_hash(s.engine());
}

TEST_F(ReplayTest, ARecordedMonkeySessionReplaysToTheSameStateAndTheSameFile) {
    auto file = dir / "monkey.replay", again = dir / "again.replay";
    monkey::Counts counts;
    uint64_t recorded = record_monkey(file, 15, 3, &counts);
    std::string text = read_all(file);
    // Finding the header at position 0 with rfind is a prefix test: the recording has to start
    // with this version and the seed it was given.
    EXPECT_EQ(text.rfind(header(3), 0), 0u) << text.substr(0, 80);
    EXPECT_GT(counts.inputs, 1000u);
    EXPECT_GT(counts.keys, 0u);
    EXPECT_GT(counts.focus_changes, 0u);
    // Guards against a hollow pass: if the monkey never made one of these inputs, equal hashes
    // would say nothing about replaying it. The leading space makes the word follow something else
    // on its line, as it does after a frame number.
    for (const char* kind :
         {" tap ", " press ", " touch ", " hold on", " type ", " erase", " compose ", " key Escape",
          " key Back", " key Return", " focus off", " focus on", " load ", " end"})
        EXPECT_NE(text.find(kind), std::string::npos) << "no" << kind << " in the recording";

    std::string again_path = again.string();
    // The replay is itself recorded. Equal hashes show that the same state was reached, and equal
    // files show that each input was recorded again at the same frame, in the same order and form.
    EXPECT_EQ(replay(file, &again_path), recorded);
    EXPECT_EQ(first_difference(text, read_all(again)), "");
}

// The texts are part of the state: a run recorded in Thai replays in Thai, whatever language the
// machine that replays it would show.
TEST_F(ReplayTest, ARecordingKeepsItsLanguage) {
    auto file = dir / "thai.replay";
    Options o = options({"--save", ":memory:", "--scene", "Hub", "--language", "th", "--frames", "30",
                         "--record", file.string()});
    std::ostringstream out, err;
    uint64_t recorded;
    {
        // The inner block ends the recording session before the file is read and replayed below.
        Session s;
        ASSERT_EQ(s.open(o, err), kOk) << err.str();
        ASSERT_EQ(run_headless(s, o, {}, out, err), kOk) << err.str();
        recorded = content::game_state_hash(s.engine());
        // Shows that Thai was really in use while recording. Otherwise both runs could agree in
        // another language and the test would still pass.
        EXPECT_EQ(s.engine().scene().find_any("BattleButtonLabel")->require<host::Text>().text, "ออกรบ");
    }
    // The language is stored as a setting line at frame 0, ahead of the inputs. The replay below
    // is given no --language, so this line is what brings the Thai back.
    EXPECT_NE(read_all(file).find("\n0 setting \"language\" \"th\"\n"), std::string::npos) << read_all(file);
    EXPECT_EQ(replay(file), recorded);
}

TEST_F(ReplayTest, AScriptedStageRecordedReplaysToItsHashAndNotWithAnotherSeedOrInput) {
    auto file = dir / "stage.replay";
    Options o = options({"--headless", "--save", ":memory:", "--seed", "9", "--script",
                         std::string(RIFTLINE_TEST_DIR) + "/scenarios/full_stage_one.txt", "--record",
                         file.string(), "--hash"});
    std::ostringstream out, err;
    uint64_t recorded;
    {
        Session s;
        ASSERT_EQ(s.open(o, err), kOk) << err.str();
        ASSERT_EQ(run_headless(s, o, {}, out, err), kOk) << err.str();
        recorded = content::game_state_hash(s.engine());
    }
    // The hash that --hash prints has to be the one computed from the engine after the run, so a
    // hash read from the output can stand for the state.
    EXPECT_NE(out.str().find("hash = " + host::hash_text(recorded)), std::string::npos) << out.str();
    EXPECT_EQ(err.str().find("warning: --record"), std::string::npos) << "the stage is played by input alone";
    EXPECT_EQ(replay(file), recorded);

    // Another seed in the first line: the same inputs meet other reward draws.
    std::string text = read_all(file);
    // The old header is cut off by its own length, since header(10) is one character longer than
    // header(9). The lines after it stay byte for byte the same.
    auto reseeded = dir / "reseeded.replay";
    write_all(reseeded, header(10) + text.substr(header(9).size()));
    // No `status` is passed, so the altered file must still run to its end with kOk and differ
    // only in the state it reaches. The same holds for the file with a line removed.
    EXPECT_NE(replay(reseeded), recorded);

    // One input fewer: the first summon goes.
    auto changed = dir / "changed.replay";
    size_t press = text.find(" press \"CardSlot1\"");
    ASSERT_NE(press, std::string::npos);
    // Widens the match to its whole line: from just after the newline before it to just past the
    // newline that ends it. Removing that range leaves no blank line and no half line behind.
    size_t start = text.rfind('\n', press) + 1, end = text.find('\n', press) + 1;
    write_all(changed, text.substr(0, start) + text.substr(end));
    EXPECT_NE(replay(changed), recorded);
}

TEST_F(ReplayTest, ARecordingKeepsTheSaveItStartedFrom) {
    // A player's save with stage 3 open, gold and a name: the stage map lets stage 3 be chosen.
    auto save = dir / "player.save", file = dir / "run.replay", script = dir / "stage3.txt";
    {
        // The block closes the store before a session opens the same path. The log is declared
        // first because locals are destroyed in reverse order, so it outlives the store that was
        // given it.
        host::Log log;
        auto store = host::open_storage(save.string(), log);
        store->set_int("UnlockedStage", 3);
        store->set_int("GetGold", 40);
        store->set_text("Playernames", "นักรบ Mira");
    }
    // The scene checks make the script fail if stage 3 cannot be chosen, so the recording is known
    // to have gone through the team screen and into the battle.
    write_all(script,
              "load 4\nframes 1\npress StageButton3\nexpect-scene Teamselected\nframes 1\npress Card2\n"
              "press Confirm\nframes 241\nexpect-scene 3\nframes 30\n");
    Options o = options(
        {"--headless", "--save", save.string(), "--script", script.string(), "--record", file.string()});
    std::ostringstream out, err;
    uint64_t recorded;
    {
        Session s;
        ASSERT_EQ(s.open(o, err), kOk) << err.str();
        ASSERT_EQ(run_headless(s, o, {}, out, err), kOk) << err.str();
        recorded = content::game_state_hash(s.engine());
    }
    std::string text = read_all(file);
    // Values already in the save are written at frame 0, before the first input. Integers stand
    // bare and texts are quoted, which is how the parser tells them apart.
    EXPECT_NE(text.find("\n0 save \"UnlockedStage\" 3\n"), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("\n0 save \"Playernames\" \"นักรบ Mira\"\n"), std::string::npos)
        << text.substr(0, 300);
    // Replayed in memory, from the recorded save: the same battle, with the name in its dialogue.
    EXPECT_EQ(replay(file), recorded);
    // Without the save lines the stage map keeps stage 3 shut, and the run goes elsewhere.
    auto bare = dir / "bare.replay";
    std::string without;
    std::istringstream lines(text);
    // Copies each line except those that start with "0 save ". The header and the inputs stay, so
    // the starting save is the one thing that differs.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("0 save ", 0) != 0) without += line + "\n";
    write_all(bare, without);
    // The status is taken but not checked: without the save the inputs may no longer fit, and how
    // that run ends does not matter here, only that its state differs.
    int status = 0;
    EXPECT_NE(replay(bare, nullptr, &status), recorded);
}

TEST_F(ReplayTest, AnUnfinishedRecordingReplaysUpToItsLastInput) {
    auto file = dir / "cut.replay";
    // A recording without its end line, as if the session had been cut short. Opening it warns but
    // succeeds, and frame 30, that of the last input, becomes the end of the run.
    write_all(file, header() + "1 load \"Hub\"\n30 press \"BattleButton\" 0\n");
    Options o = options({"--replay", file.string(), "--save", ":memory:"});
    std::ostringstream out, err;
    Session s;
    ASSERT_EQ(s.open(o, err), kOk) << err.str();
    EXPECT_NE(err.str().find("no end line"), std::string::npos) << err.str();
    EXPECT_EQ(run_headless(s, o, {}, out, err), kOk) << err.str();
    EXPECT_EQ(s.engine().clock().frame, 30u);
    // The press at frame 30 has already taken effect when the run stops, so the last input is
    // carried out and not merely reached.
    EXPECT_EQ(s.engine().scene().name(), "Loading");
}

TEST_F(ReplayTest, AnotherVersionsRecordingIsRefused) {
    auto file = dir / "old.replay";
    // The seed and the inputs are well formed, so the version is the only ground for refusal. It
    // comes from open, before a frame has run.
    write_all(file, "riftline-replay version 0.0.9 seed 5\n1 load \"Hub\"\n10 end\n");
    Options o = options({"--replay", file.string(), "--save", ":memory:"});
    std::ostringstream err;
    Session s;
    EXPECT_EQ(s.open(o, err), kBadInput);
    EXPECT_EQ(err.str(), "riftline: cannot replay " + file.string() +
                             ": it was recorded by Riftline 0.0.9 and this is Riftline " + game_version() +
                             "; a replay only repeats on the version that recorded it\n");
}

TEST_F(ReplayTest, AMalformedFileNamesTheLineAndWhatWasExpected) {
    auto file = dir / "bad.replay";
    write_all(file, header() + "1 load \"Hub\"\n\n4 tap 10 nowhere\n9 end\n");
    Options o = options({"--replay", file.string(), "--save", ":memory:"});
    std::ostringstream err;
    Session s;
    EXPECT_EQ(s.open(o, err), kBadInput);
    EXPECT_EQ(err.str(),
              "riftline: " + file.string() +
                  ":4: expected canvas coordinates X Y as numbers after tap, got \"10\" \"nowhere\"\n");
}

TEST_F(ReplayTest, AMissingReplayFileIsABadArgument) {
    // The directory exists and the file does not. The result is kBadInput, as for a malformed
    // file, but the message names the option and not a line.
    Options o = options({"--replay", (dir / "none.replay").string(), "--save", ":memory:"});
    std::ostringstream err;
    Session s;
    EXPECT_EQ(s.open(o, err), kBadInput);
    EXPECT_EQ(err.str(), "riftline: --replay expects a readable replay file, got \"" +
                             (dir / "none.replay").string() + "\"\n");
}

TEST_F(ReplayTest, AnInputForAnObjectTheGameDoesNotHaveStopsTheReplay) {
    auto file = dir / "astray.replay";
    // The file is well formed, so it opens: whether an object exists can only be known once the
    // scene runs. The failure comes from the run, at frame 5, and `status` is passed so that the
    // helper accepts it.
    write_all(file, header() + "1 load \"Hub\"\n5 press \"NoSuchButton\" 0\n9 end\n");
    int status = 0;
    replay(file, nullptr, &status);
    EXPECT_EQ(status, kExpectationFailed);
}

TEST(ReplayFile, BadLinesNameTheLineAndWhatWasExpected) {
    const std::string h = header();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "1: expected a first line \"riftline-replay version VERSION seed SEED\" (the file is empty)"},
        {"# a script\n",
         "1: expected a first line \"riftline-replay version VERSION seed SEED\" (this is not a replay "
         "file)"},
        {"riftline-replay version 0.1.0\n",
         "1: expected a first line \"riftline-replay version VERSION seed SEED\""},
        {"riftline-replay version 0.1.0 seed -3\n",
         "1: expected a seed (a whole number, 0 or more) after \"seed\", got \"-3\""},
        {h + "x tap 1 2\n", "2: expected a frame number (1 or more) first, got \"x\""},
        {h + "0 tap 1 2\n", "2: expected a frame number (1 or more) first, got \"0\""},
        {h + "1000000001 end\n",
         "2: expected a frame number of at most 1000000000 (over 190 days of play), got 1000000001"},
        {h + "5 tap 1 2\n4 tap 1 2\n", "3: expected frame numbers in order, got frame 4 after frame 5"},
        {h + "5 setting \"language\" \"th\"\n", "2: expected frame 0 for a setting line, got frame 5"},
        {h + "0 setting language \"th\"\n",
         "2: expected 0 setting \"KEY\" \"VALUE\", with the key and the value in double quotes"},
        {h + "5\n",
         "2: expected an input after the frame number (save, setting, load, tap, press, touch, hold, "
         "slider, type, erase, compose, call, key, focus, end)"},
        {h + "5 jump\n",
         "2: expected an input (save, setting, load, tap, press, touch, hold, slider, type, erase, "
         "compose, call, key, focus, end) after the frame number, got \"jump\""},
        {h + "5 tap 1\n", "2: expected FRAME tap X Y (1 word after tap)"},
        {h + "5 tap 1 inf\n", "2: expected canvas coordinates X Y as numbers after tap, got \"1\" \"inf\""},
        {h + "5 press PauseButton 0\n",
         "2: expected FRAME press \"NAME\" ORDINAL, with the object's name in double quotes, got "
         "PauseButton"},
        {h + "5 press \"PauseButton\" -1\n",
         "2: expected an ordinal (a whole number, 0 or more) after the object's name, got \"-1\""},
        {h + "5 press \"Pause\n", "2: expected a closing quote for the quote opened at column 9"},
        {h + "5 type \"a\\qb\"\n",
         "2: expected an escape \\\" \\\\ \\n \\t or \\xHH inside the quotes, got \\q"},
        {h + "5 hold maybe\n", "2: expected on or off after hold, got \"maybe\""},
        {h + "5 focus lost\n", "2: expected on or off after focus, got \"lost\""},
        {h + "5 key Enter\n", "2: expected a key (Return, Escape or Back) after key, got \"Enter\""},
        {h + "5 key\n", "2: expected FRAME key Return|Escape|Back (0 words after key)"},
        {h + "5 slider \"Volume\" 0 loud\n",
         "2: expected a slider value (a number) after the ordinal, got \"loud\""},
        {h + "5 call \"Dialogue\" 0 SkipStory\n",
         "2: expected Class.Operation after the ordinal, got \"SkipStory\""},
        {h + "5 load Hub\n", "2: expected FRAME load \"SCENE\", in double quotes, got Hub"},
        {h + "5 end now\n", "2: expected nothing after \"FRAME end\""},
        {h + "5 save \"GetGold\" 3\n", "2: expected frame 0 for a save line, got frame 5"},
        {h + "0 save GetGold 3\n",
         "2: expected 0 save \"KEY\" VALUE, with the key in double quotes, got GetGold"},
        {h + "0 save \"GetGold\" 3000000000\n",
         "2: expected a 32-bit integer or a \"text\" after the key, got \"3000000000\""},
        {h + "0 save \"GetGold\"\n", "2: expected 0 save \"KEY\" VALUE (1 word after save)"},
        {h + "5 end\n6 tap 1 2\n", "3: expected nothing after the end line (line 2 or before)"},
    };
    for (auto& [text, want] : cases) {
        // A new Replay and error for each case, so nothing left from the one before can make it
        // pass.
        Replay r;
        std::string error;
        EXPECT_FALSE(parse_replay(text, r, error)) << text;
        EXPECT_EQ(error, want) << text;
    }
}

TEST(ReplayFile, EveryKindOfLineReadsBack) {
    Replay r;
    std::string error;
    // Several lines may share a frame, as 2, 8 and 10 do here: frame numbers may repeat but not go
    // back. The blank line before the end is allowed too.
    ASSERT_TRUE(parse_replay(header(42) + "0 save \"GetGold\" -4\n"
                                          "0 save \"Playernames\" \"Mira \\\"M\\\"\"\n"
                                          "1 load \"Teamselected\"\n"
                                          "2 tap 960.5 -3\n"
                                          "2 press \"Card \\\"4\\\"\" 2\n"
                                          "3 touch \"Slot1\" 0\n"
                                          "4 hold on\n"
                                          "5 slider \"Volume\" 1 0.25\n"
                                          "6 type \"ไทย\\n\\x01\"\n"
                                          "7 erase\n"
                                          "8 compose \"ชา\"\n"
                                          "8 compose \"\"\n"
                                          "9 call \"Dialogue\" 0 Dialogue.SkipStory\n"
                                          "10 key Back\n"
                                          "10 focus off\n"
                                          "11 focus on\n"
                                          "\n"
                                          "12 end\n",
                             r, error))
        << error;
    EXPECT_EQ(r.seed, 42u);
    EXPECT_EQ(r.version, game_version());
    // Sixteen lines between the header and the end become events. The end line is not one of them:
    // it sets has_end and end_frame.
    ASSERT_EQ(r.events.size(), 16u);
    EXPECT_EQ(r.events[0].kind, ReplayEvent::save);
    EXPECT_EQ(r.events[0].number, -4);
    EXPECT_FALSE(r.events[0].is_text);
    EXPECT_EQ(r.events[1].text, "Mira \"M\"");
    EXPECT_TRUE(r.events[1].is_text);
    // Drops the two save events already checked, so from here index 0 is the load, 1 the tap, 2
    // the press, and so on.
    r.events.erase(r.events.begin(), r.events.begin() + 2);
    EXPECT_TRUE(r.has_end);
    EXPECT_EQ(r.end_frame, 12u);
    EXPECT_EQ(r.events[0].name, "Teamselected");
    // 960.5 and 0.25 have exact binary forms, so comparing floats with EXPECT_EQ is sound here.
    EXPECT_EQ(r.events[1].x, 960.5f);
    EXPECT_EQ(r.events[1].y, -3.0f);
    EXPECT_EQ(r.events[2].name, "Card \"4\"");
    EXPECT_EQ(r.events[2].ordinal, 2u);
    EXPECT_EQ(r.events[3].kind, ReplayEvent::touch);
    // On and off are kept as 1 and 0 in `value`, the field that also carries a slider's number.
    // Hold and focus lines share this.
    EXPECT_EQ(r.events[4].value, 1.0f);
    EXPECT_EQ(r.events[5].value, 0.25f);
    EXPECT_EQ(r.events[6].text, "ไทย\n\x01");
    EXPECT_EQ(r.events[7].kind, ReplayEvent::erase);
    EXPECT_EQ(r.events[8].kind, ReplayEvent::compose);
    EXPECT_EQ(r.events[8].text, "ชา");
    EXPECT_EQ(r.events[9].kind, ReplayEvent::compose);
    // An empty composition is a valid event and has to survive reading: it stands for an input
    // method dropping the word it was composing.
    EXPECT_EQ(r.events[9].text, "");
    EXPECT_EQ(r.events[10].text, "Dialogue.SkipStory");
    // The call is the fourteenth line counting the header and the two save lines, so an event
    // remembers its place in the file and not its index.
    EXPECT_EQ(r.events[10].line, 14);
    EXPECT_EQ(r.events[11].kind, ReplayEvent::key);
    EXPECT_EQ(r.events[11].pressed, host::Key::Back);
    EXPECT_EQ(r.events[12].kind, ReplayEvent::focus);
    EXPECT_EQ(r.events[12].value, 0.0f);
    EXPECT_EQ(r.events[13].value, 1.0f);
}

}  // namespace

namespace {

TEST(ReplayOptions, RecordReplayAndHashAreReadAndAReplayTakesNoSeedSceneScriptOrFrames) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse_command_line(
        {"--replay=a.replay", "--record", "b.replay", "--hash", "--save", ":memory:"}, o, error))
        << error;
    EXPECT_EQ(o.replay, "a.replay");
    EXPECT_EQ(o.record, "b.replay");
    EXPECT_TRUE(o.hash);
    // No --headless was given: --replay alone turns it on.
    EXPECT_TRUE(o.headless);
    // The same Options object is parsed into again. The check below holds only if parsing starts
    // afresh, since `headless` was true a moment ago.
    ASSERT_TRUE(parse_command_line({"--record", "b.replay"}, o, error)) << error;
    EXPECT_FALSE(o.headless) << "a window's session may be recorded";

    // Both orders appear, --replay first and --frames first, because the conflict must be found
    // wherever the options stand.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--replay"}, "--replay expects a replay file path"},
        {{"--record="}, "--record expects a replay file path to write, got an empty value"},
        {{"--hash=yes"}, "--hash takes no value, got \"yes\""},
        {{"--replay", "a", "--seed", "3"}, "--seed cannot be combined with --replay"},
        {{"--replay", "a", "--scene", "1"}, "--scene cannot be combined with --replay"},
        {{"--replay", "a", "--script", "s.txt"}, "--script cannot be combined with --replay"},
        {{"--frames", "9", "--replay", "a"}, "--frames cannot be combined with --replay"},
    };
    for (auto& [args, want] : bad) {
        EXPECT_FALSE(parse_command_line(args, o, error)) << args[0];
        // Only the start of the message is compared, so more text may follow it.
        EXPECT_EQ(error.rfind(want, 0), 0u) << error;
    }
    for (const char* part : {"--record PATH", "--replay PATH", "--hash"})
        EXPECT_NE(usage().find(part), std::string::npos) << part;
}

TEST(ReplayOptions, AHeadlessRunWithoutASeedRepeats) {
    // One list of draws for each of two separate sessions opened with the same arguments and no
    // --seed. They agree only if a headless run falls back to the same seed each time.
    std::vector<int32_t> draws[2];
    for (auto& d : draws) {
        Options o;
        std::string error;
        ASSERT_TRUE(
            parse_command_line({"--headless", "--save", ":memory:", "--scene", "LaneTest"}, o, error));
        std::ostringstream err;
        Session s;
        ASSERT_EQ(s.open(o, err), kOk) << err.str();
        // The draws are taken straight after opening, before any frame is stepped. Eight of them
        // from a range of about a thousand million make a chance match between different seeds
        // negligible.
        for (int i = 0; i < 8; ++i) d.push_back(s.engine().random().range(0, 1 << 30));
    }
    EXPECT_EQ(draws[0], draws[1]);
}

}  // namespace
