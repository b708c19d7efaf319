// Tests of the diagnostic log: every line reaches the sinks, memory keeps a bounded tail, and the
// count and digest of the game lines cover the whole run.
#include "host/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Log, AMillionGameLinesKeepABoundedTailAndReachEverySink) {
    host::Log log;
    uint64_t streamed = 0;
    std::string last;
    log.add_sink([&](const std::string& line) {
        ++streamed;
        last = line;
    });
    constexpr int kLines = 1000000;
    for (int i = 0; i < kLines; ++i) log.game("OK" + std::to_string(i % 5));
    log.game("the end");
    EXPECT_EQ(streamed, kLines + 1u);
    EXPECT_EQ(last, "the end");
    EXPECT_EQ(log.game_line_count(), kLines + 1u);
    EXPECT_GE(log.game_lines().size(), host::Log::kKeptLines);
    EXPECT_LE(log.game_lines().size(), 2 * host::Log::kKeptLines);
    EXPECT_EQ(log.game_lines().back(), "the end");
    EXPECT_EQ(log.game_lines()[log.game_lines().size() - 2], "OK" + std::to_string((kLines - 1) % 5));
}

TEST(Log, TheDigestTellsRunsApartByEveryLineAndWhereLinesEnd) {
    auto digest = [](std::initializer_list<const char*> lines) {
        host::Log log;
        for (const char* l : lines) log.game(l);
        return log.game_lines_digest();
    };
    EXPECT_EQ(digest({"OK1", "OK2"}), digest({"OK1", "OK2"}));
    EXPECT_NE(digest({"OK1", "OK2"}), digest({"OK2", "OK1"}));
    EXPECT_NE(digest({"OK1OK2"}), digest({"OK1", "OK2"}));
    EXPECT_NE(digest({"OK1", ""}), digest({"OK1"}));
}

}  // namespace
