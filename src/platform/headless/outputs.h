// outputs.h: every file a run writes (the --log file, a recording, a script's screenshots, the
// balance tool's chart) is claimed here before it is opened, so that no output can empty the
// save, one of the save's files, the player's settings beside it or an input of the run, nor two
// outputs the same file. Depends on host/settings.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform_headless {

class Outputs {
public:
    // The save the run plays on (":memory:" or empty for none). Every file beside it whose name
    // starts with the save's name is the save's: its -wal, -shm, -journal and lock, the damaged
    // saves moved aside, and whatever else the game keeps there under that name; and the settings
    // file beside it (host::settings_path_for).
    void protect_save(const std::string& save) { save_ = save; }
    // An input the run reads: `what` names it in messages ("--script"). "-" is standard input.
    void protect_input(const std::string& what, const std::string& path);

    // Claims `path` for the output `what` ("--log", "screenshot"). Empty when it may be written;
    // otherwise the message that says what it would overwrite. One output may claim its own path
    // again (a script writes the same screenshot twice); two different outputs may not share one.
    std::string claim(const std::string& what, const std::string& path);

private:
    std::string save_;
    std::vector<std::pair<std::string, std::string>> inputs_, outputs_;
};

// The save's file that `path` names (see protect_save), as the file already there or the same
// place once the path is resolved; empty when it names none of them.
std::string save_file_named(const std::string& path, const std::string& save);

}  // namespace platform_headless
