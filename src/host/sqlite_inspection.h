// sqlite_inspection.h: looking at a save before the game trusts it. The look is made on a copy
// in memory (sqlite_snapshot.h), so that a file the game will not use (a newer format, another
// program's database) is never written to, a damaged one is recognised and moved aside instead
// of being patched over, and a -wal or -journal beside the save is applied only once it is known
// to be the save's own: the copy with its companions is compared with the copy without them, and
// companions that would turn a good save into something else (another database's table, another
// format, damage) are found out before SQLite ever sees them on disk.
// Depends on SQLite, the snapshot and the standard library.
#pragma once

#include <cstdint>
#include <string>

#include "host/sqlite_snapshot.h"

namespace host {

// The one table of a save, exactly as the game creates it; a save holds it, its key's index, and
// nothing else.
inline constexpr const char* kPrefsTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, tvalue TEXT)";

enum class Found {
    nothing,          // no file yet
    empty,            // a database without tables: new, or cut off while it was being created
    current,          // a save of this layout and version
    unversioned,      // a save of this layout from before the version was recorded
    newer,            // a Riftline save of a later version
    unknown_version,  // a Riftline save of a version that never existed
    foreign,          // a database, but not a Riftline save
    strange,          // a Riftline save holding what the game never puts there (a trigger, a view...)
    wrong_shape,      // a Riftline save whose table of values is not the game's
    damaged,          // not a database, truncated or corrupt
    unreadable,       // could not be read at all (permissions, I/O)
    not_a_file,       // a folder or a device where the file should be
};

struct Inspection {
    Found found = Found::nothing;
    std::string why;
    int64_t version = 0;
    // The save's -wal or -journal are not its own: applied, they would leave `stray_found` where
    // the save alone is `found`. They must be moved aside, never applied.
    bool stray_companions = false;
    Found stray_found = Found::nothing;
    std::string stray_why;
    // What the verdict was made on (the file with its companions, or without stray ones).
    SaveBytes bytes;
};

// Looks at the save at `path` and its companions, changing nothing on disk.
Inspection inspect_save(const std::string& path);

// Looks at a save's bytes as they are (a copy the player carries: no companions).
Inspection inspect_save_bytes(const SaveBytes& bytes);

}  // namespace host
