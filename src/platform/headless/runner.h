// runner.h: setting up a run of the game from the options (save, log, random seed, scenes, start
// scene) and the headless loop. The window platform takes the same prepared engine.
// Depends on the host, the game's scene catalogue and the harness.
#pragma once

#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>

#include "host/engine.h"
#include "platform/headless/command_line.h"
#include "platform/headless/harness.h"
#include "platform/headless/replay.h"

namespace platform_headless {

class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    // Opens the save, routes the log, registers the scenes, seeds the random source and loads the
    // start scene. Returns kOk, or kBadInput or kMissingAssets after a message on `err`.
    int open(const Options& options, std::ostream& err);
    host::Engine& engine() { return *engine_; }
    // The recording of this run (with --record), or null.
    Recorder* recorder() { return recorder_.get(); }
    // The replay file being played (with --replay), or null.
    const Replay* replay() const { return replay_ ? &*replay_ : nullptr; }

private:
    // Warnings from opening the save, before the engine and its log exist. The save keeps a
    // pointer to it for later write errors, so it lives as long as the save.
    host::Log boot_log_;
    std::unique_ptr<host::Storage> storage_;
    std::unique_ptr<host::Engine> engine_;
    std::ofstream log_file_;
    std::unique_ptr<Recorder> recorder_;
    std::optional<Replay> replay_;
};

// Runs the opened session without a window: the script when there is one, else frames until the
// game quits or --frames have run. Returns the exit status.
int run_headless(Session& session, const Options& options, const HarnessHooks& hooks, std::ostream& out,
                 std::ostream& err);

}  // namespace platform_headless
