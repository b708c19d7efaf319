// Tests of the start-up every build shares, as the browser takes it (the headless Session's own
// options are tested with the runner).
#include "app/startup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/engine.h"

namespace {

TEST(Startup, AGameStartsOnTheTitleWithItsCatalogueAndAssets) {
    std::ostringstream err;
    app::Game game;
    ASSERT_TRUE(game.open(":memory:", err)) << err.str();
    ASSERT_TRUE(game.load_start_scene(std::nullopt, err)) << err.str();
    EXPECT_EQ(game.engine().scene().name(), "TitleMenu");
    EXPECT_TRUE(game.engine().has_scene("Battle"));
    EXPECT_EQ(game.engine().assets().root(), host::Assets::from_environment().root());
    EXPECT_EQ(err.str(), "");
}

TEST(Startup, GameLinesAndWarningsKeepToTheirStreamsPastTheLinesTheLogKeeps) {
    std::ostringstream err, game_out, warnings;
    app::Game game;
    ASSERT_TRUE(game.open(":memory:", err)) << err.str();
    int seen = 0;
    game.route_log(game_out, warnings, [&](std::ostream& out) {
        EXPECT_EQ(&out, &game_out);
        ++seen;
    });
    host::Log& log = game.engine().log();
    // More lines than the log keeps in memory: the count, not the kept lines, tells them apart.
    const int lines = static_cast<int>(2 * host::Log::kKeptLines) + 5;
    for (int i = 0; i < lines; ++i) {
        log.game("line " + std::to_string(i));
        if (i % 1000 == 0) log.warn("warning " + std::to_string(i));
    }
    EXPECT_EQ(seen, lines);
    const std::string g = game_out.str(), w = warnings.str();
    EXPECT_NE(g.find("line " + std::to_string(lines - 1) + "\n"), std::string::npos);
    EXPECT_EQ(g.find("warning"), std::string::npos);
    EXPECT_NE(w.find("warning 8000"), std::string::npos);
    EXPECT_EQ(w.find("line "), std::string::npos);
}

}  // namespace
