// runner.h: setting up a run of the game from the options (save, log, random seed, scenes, start
// scene) and the headless loop. The window platform takes the same prepared engine.
// Depends on the host, the shared start-up (app/startup.h) and the harness.
#pragma once

#include <cstddef>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/startup.h"
#include "host/engine.h"
#include "platform/headless/command_line.h"
#include "platform/headless/harness.h"
#include "platform/headless/outputs.h"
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
    host::Engine& engine() { return game_.engine(); }
    // The recording of this run (with --record), or null.
    Recorder* recorder() { return recorder_.get(); }
    // The replay file being played (with --replay), or null.
    const Replay* replay() const { return replay_ ? &*replay_ : nullptr; }
    // The run's output files, claimed before each is written: the save's files and the inputs
    // are never among them.
    Outputs& outputs() { return outputs_; }
    // Ends the recording and closes the log file. Returns kOk, or kBadInput when an output could
    // not be written (said on `err` the first time it happened).
    int close();

private:
    void output_failed(const std::string& flag, const std::string& path, int error);
    std::ostream* err_ = nullptr;
    std::string log_path_, record_path_;
    bool output_failed_ = false;
    Outputs outputs_;
    app::Game game_;
    std::ofstream log_file_;
    std::unique_ptr<Recorder> recorder_;
    std::optional<Replay> replay_;
};

// The largest script or replay file read: no real one comes near it.
inline constexpr size_t kLargestInput = size_t{64} << 20;

// Runs the opened session without a window: the script when there is one, else frames until the
// game quits or --frames have run. Returns the exit status.
int run_headless(Session& session, const Options& options, const HarnessHooks& hooks, std::ostream& out,
                 std::ostream& err);

}  // namespace platform_headless
