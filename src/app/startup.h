// startup.h: the one way every build gets the game ready to run: the window, headless runs and the
// browser page all start here. In order:
//
//     app::Game game;
//     if (!game.open(save_path, std::cerr)) return kMissingAssets;  // save, engine, assets, scenes
//     game.route_log(std::cout, std::cerr);                         // the game's lines, warnings
//     game.engine().random().seed(app::seed_from_clock());           // or a fixed seed: repeatable
//     if (!game.load_start_scene(std::nullopt, std::cerr)) return kBadInput;
//     ... the platform's loop steps game.engine() ...
//
// What stays with each platform is what only it has: the headless run's script, replay, recording
// and --log file, the browser's save folder and exported functions, the window itself.
//
// Depends on the host (engine, storage, log, asset folders) and the game's scene catalogue and
// tuning check; on no platform.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "host/log.h"

namespace host {
class Engine;
class Storage;
}  // namespace host

namespace app {

class Game {
public:
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // The engine, and with it the scene whose behaviours write to the save, goes before the save.
    ~Game();

    // Opens the save at `save_path` (":memory:" keeps it in memory; its problems are said on
    // `err`), makes the engine, opens the player's settings beside the save (host/settings.h; in
    // memory with the save), gives it the asset folders from the environment (RIFTLINE_ASSETS,
    // RIFTLINE_SOUNDS, else the build's own) and registers the scene catalogue. False, after a
    // message on `err`, when the tuning files are not there: the game cannot start without them.
    bool open(const std::string& save_path, std::ostream& err);

    // Sends the game's own log lines to `game_out`, each flushed, and host warnings to
    // `warnings`. `after_game_line`, when given, sees `game_out` after each game line (errno
    // reset before the write), to notice a failed write.
    void route_log(std::ostream& game_out, std::ostream& warnings,
                   std::function<void(std::ostream&)> after_game_line = {});

    // Loads the first scene at once: the one `scene` names or numbers, else scene 0 (the title
    // menu), else "LaneTest". False, after a message on `err`, when there is no such scene.
    bool load_start_scene(const std::optional<std::string>& scene, std::ostream& err);

    // Valid after open() made them.
    host::Engine& engine() { return *engine_; }
    host::Storage& storage() { return *storage_; }
    bool is_open() const { return engine_ != nullptr; }
    // Ends the engine and its scene now (the save stays until the Game goes).
    void close_engine();

private:
    // Problems met opening the save, before the engine and its log exist. The save keeps a
    // pointer to it for later write errors, so it lives as long as the save.
    host::Log boot_log_;
    std::unique_ptr<host::Storage> storage_;
    std::unique_ptr<host::Engine> engine_;
};

// A seed that differs from run to run, for a game a person plays. Headless runs, tests and
// replays seed with a fixed number instead, so that the same inputs give the same game.
uint64_t seed_from_clock();

}  // namespace app
