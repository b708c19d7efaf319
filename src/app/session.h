// session.h: the desktop program's run: the game set up from the command line's options (save,
// log, random seed, replay, recording, start scene) on top of the shared start-up, and the
// headless loop. The window takes the same prepared engine; the program (main.cpp) picks which.
// Depends on the host, the shared start-up (app/startup.h) and the headless platform's harness,
// recording and output claims.
#pragma once

#include <cstddef>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/startup.h"
#include "host/engine.h"
#include "platform/headless/harness.h"
#include "platform/headless/outputs.h"
#include "platform/headless/replay.h"

namespace app {

// The program's exit statuses are the harness's: a run ends with the status its script gave.
using platform_headless::kBadInput;
using platform_headless::kMissingAssets;
using platform_headless::kOk;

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
    platform_headless::Recorder* recorder() { return recorder_.get(); }
    // The replay file being played (with --replay), or null.
    const platform_headless::Replay* replay() const { return replay_ ? &*replay_ : nullptr; }
    // The run's output files, claimed before each is written: the save's files and the inputs
    // are never among them.
    platform_headless::Outputs& outputs() { return outputs_; }
    // Ends the recording and closes the log file. Returns kOk, or kBadInput when an output could
    // not be written (said on `err` the first time it happened).
    int close();

private:
    void output_failed(const std::string& flag, const std::string& path, int error);
    std::ostream* err_ = nullptr;
    std::string log_path_, record_path_;
    bool output_failed_ = false;
    platform_headless::Outputs outputs_;
    app::Game game_;
    std::ofstream log_file_;
    std::unique_ptr<platform_headless::Recorder> recorder_;
    std::optional<platform_headless::Replay> replay_;
};

// The largest script or replay file read: no real one comes near it.
inline constexpr size_t kLargestInput = size_t{64} << 20;

// Runs the opened session without a window: the script when there is one, else frames until the
// game quits or --frames have run. Returns the exit status.
int run_headless(Session& session, const Options& options, const platform_headless::HarnessHooks& hooks,
                 std::ostream& out, std::ostream& err);

}  // namespace app
