// carry.h: the command line's way of carrying a save: --export-save writes a copy of the save to
// a file the player names, --import-save puts a file's values in its place (host/sqlite_transfer.h).
// Depends on the host and the command line.
#pragma once

#include <iosfwd>

#include "platform/headless/command_line.h"

namespace platform_headless {

// Runs --export-save or --import-save on the save --save names (or the default one). Says what it
// did on `out` and why it did not on `err`. Returns the exit status.
int carry_main(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace platform_headless
