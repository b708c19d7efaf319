// save_transfer.h: a save the player carries between machines and platforms. The exported file is
// the save itself as one self-contained SQLite file (no -wal needed beside it, marked for the
// rollback journal, which every build reads; the desktop turns it back to WAL when it opens it).
// A file offered for import is looked at as the game looks at its own save at the start, and
// refused in a few plain words unless it is a Riftline save of a format this version reads that
// passes the full check; the save it replaces is first moved aside, never overwritten.
// Depends on SQLite (through the save's inspection and snapshot) and the standard library.
#pragma once

#include <string>

namespace host {

// Why the file at `file` cannot be taken in as a save, for the player ("it is not a Riftline
// save"), or empty when it can.
std::string refuse_import(const std::string& file);

// Writes the save at `save` (as it stands, with its -wal) to `dest` as one file. The save is read,
// never written. False with `why`.
bool export_save(const std::string& save, const std::string& dest, std::string& why);

// Puts the file at `file` in the place of the save at `save`, once refuse_import() has passed it:
// the current save and its companions are moved aside first (to `kept_at`, empty when there was
// none). The save must not be open. False with `why`, the current save then left where it was.
bool import_save(const std::string& file, const std::string& save, std::string& kept_at, std::string& why);

}  // namespace host
