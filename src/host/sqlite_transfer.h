// sqlite_transfer.h: a save the player carries: a copy of the values written as a save file of its
// own (marked, one table, nothing beside it), and such a file read back. A file is read back only
// when it is a Riftline save of a format the game reads that passes the full check and holds
// nothing the game never puts in a save; anything else is refused with the reason.
// Depends on SQLite, the inspection and plain files.
#pragma once

#include <string>

#include "host/storage.h"

namespace host {

// Writes `values` as a save file at `path`: made under another name beside it and then given its
// name, so a copy cut short never stands under it, and a link at the name is replaced, not
// followed. False with `why`.
bool write_save_copy(const Storage::Values& values, const std::string& path, std::string& why);

// The values of the save file at `path`. False with `why` ("it was written by a newer version of
// Riftline (save format 2)", "it is not a Riftline save"...).
bool read_save_copy(const std::string& path, Storage::Values& values, std::string& why);

// The player's import: the values of the save file `from` in place of `store`'s, the store being
// the save at `save_path` and writing to it. The file is read and judged first (read_save_copy);
// then the store's values, if it holds any, are kept as a save file beside it
// ("<save>.before-import-YYYYMMDD-HHMMSS", named in `kept`); then the new values replace them in
// one transaction. False with
// `why` at the first step that fails, the save untouched.
bool import_save_file(Storage& store, const std::string& save_path, const std::string& from,
                      std::string& kept, std::string& why);

}  // namespace host
