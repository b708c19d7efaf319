// carry.h: the command line's way of carrying a save: --export-save writes a copy of the save to
// a file the player names, --import-save puts a file's values in its place (host/sqlite_transfer.h).
// Depends on the host.
#pragma once

#include <iosfwd>
#include <string>

namespace platform_headless {

enum class Carry { export_to, import_from };

// Writes a copy of the save at `save` to `file` (export_to), or puts `file`'s values in its place
// (import_from). `save` is the one --save names or the default one; empty when there is none.
// Says what it did on `out` and why it did not on `err`. Returns the exit status.
int carry_main(Carry carry, const std::string& save, const std::string& file, std::ostream& out,
               std::ostream& err);

}  // namespace platform_headless
