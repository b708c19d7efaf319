// harness.h: runs a scenario script against an engine, in process, so that tests and the headless
// program share one implementation. Depends on the host and on script.h; never on a window.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "host/engine.h"

namespace platform_headless {

// Exit statuses of a script run (and of the program).
enum Status : int {
    kOk = 0,  // the script ran to its end and every expectation held
    kExpectationFailed = 1,
    kBadInput = 2,       // a bad argument or script line
    kMissingAssets = 3,  // the assets folder lacks a file the game cannot run without
};

struct HarnessHooks {
    // Writes the current frame as PNG; false with a message when it could not. Empty when the
    // build has no renderer: `screenshot` then warns and the script goes on.
    std::function<bool(host::Engine&, const std::string& path, std::string& error)> screenshot;
    // Asked before a script writes a file (`screenshot`): empty when the file may be written, else
    // why not ("screenshot expects a file other than the saved game, ..."). Empty: any file.
    std::function<std::string(const std::string& what, const std::string& path)> claim_output;
    // Told of each operation a script calls between frames (`call`), for a recording of the run.
    std::function<void(host::GameObject&, const std::string& qualified)> on_call;
    // The run is recorded: writes a script makes outside the game's input (`set`, `pref set-int`...)
    // cannot be replayed, and each kind is warned about once.
    bool recording = false;
};

// Parses `text` (every line checked first) and runs it. Printed results go to `out`; failures,
// named "FILE:LINE: ...", and warnings go to `err`. Returns a Status.
int run_script(host::Engine& engine, std::string_view text, const std::string& file_name, std::ostream& out,
               std::ostream& err, const HarnessHooks& hooks = {});

// Frames that `wait seconds` runs: ceil(seconds * 60), robust to the float error of the product
// (0.1 * 60 is 6.000000000000001 in doubles and must still be 6 frames).
long long frames_for_seconds(double seconds);

}  // namespace platform_headless
