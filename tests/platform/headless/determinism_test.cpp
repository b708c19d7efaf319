// The whole game repeats: stage 1 played from the hub through the stage map and the team
// selection into the battle, with summons and gifts, to the battle's end, twice on one seed,
// ends in the same state, object by object; another seed ends elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "content/game_hash.h"
#include "host/state_hash.h"
#include "monkey.h"

namespace {

using namespace app;
using namespace platform_headless;

struct Outcome {
    int status = -1;
    std::string out, err;
    uint64_t hash = 0;
    std::vector<std::string> log;
};

Outcome play(const std::string& script, uint64_t seed) {
    Options o;
    std::string error;
    EXPECT_TRUE(parse_command_line({"--headless", "--save", ":memory:", "--seed", std::to_string(seed),
                                    "--script", std::string(RIFTLINE_TEST_DIR) + "/scenarios/" + script},
                                   o, error))
        << error;
    std::ostringstream out, err;
    Outcome r;
    Session s;
    EXPECT_EQ(s.open(o, err), kOk) << err.str();
    r.status = run_headless(s, o, {}, out, err);
    r.out = out.str();
    r.err = err.str();
    r.hash = content::game_state_hash(s.engine());
    r.log = s.engine().log().game_lines();
    return r;
}

TEST(Determinism, AWholeStagePlayedTwiceOnOneSeedEndsInTheSameState) {
    Outcome first = play("full_stage_one.txt", 1);
    ASSERT_EQ(first.status, kOk) << first.err;
    Outcome second = play("full_stage_one.txt", 1);
    ASSERT_EQ(second.status, kOk) << second.err;
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.out, second.out);  // the printed hash included
    EXPECT_NE(first.out.find("hash = " + host::hash_text(first.hash)), std::string::npos) << first.out;
    // Cards were pressed and gifts used: the diagnostic log saw the team's cards and the gifts.
    EXPECT_GE(std::count(first.log.begin(), first.log.end(), "กดได้"), 2);
}

TEST(Determinism, AnotherSeedEndsTheSameStageElsewhere) {
    Outcome one = play("full_stage_one.txt", 1);
    Outcome other = play("full_stage_one.txt", 2);
    ASSERT_EQ(one.status, kOk) << one.err;
    ASSERT_EQ(other.status, kOk) << other.err;
    EXPECT_NE(one.hash, other.hash);
}

TEST(Determinism, EveryScenarioRepeats) {
    // Every scenario script, twice on one seed: the same output and the same end state.
    std::vector<std::string> scripts;
    for (auto& entry : std::filesystem::directory_iterator(std::string(RIFTLINE_TEST_DIR) + "/scenarios"))
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path().filename().string());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_GE(scripts.size(), 20u);
    for (const std::string& script : scripts) {
        Outcome a = play(script, 1), b = play(script, 1);
        EXPECT_EQ(a.status, kOk) << script << "\n" << a.err;
        EXPECT_EQ(a.hash, b.hash) << script;
        EXPECT_EQ(a.out, b.out) << script;
    }
}

}  // namespace
