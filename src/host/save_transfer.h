// save_transfer.h: a save the player carries between machines and platforms. A carried save is a
// save file of its own: the values in the game's one table, marked as a Riftline save of this
// format, in one file with nothing beside it (the rollback journal's header, which every build
// reads: the desktop, the browser, an older version). A file offered for import is judged here and
// nowhere else, on a copy in memory as the game judges its own save at the start: it is taken in
// only when it is a Riftline save of a format this version reads that passes the full check and
// holds nothing the game never puts in a save; anything else is refused with the reason, in a
// few plain words. The save it replaces is first kept aside as a save file beside it, then every
// value is replaced in one transaction.
// Depends on SQLite (the inspection and the snapshot), plain files and the standard library.
#pragma once

#include <string>

#include "host/storage.h"

namespace host {

// The bytes of a save file that holds exactly `values`. False with `why`.
bool save_file_bytes(const Storage::Values& values, std::string& bytes, std::string& why);

// Writes `bytes` as the file at `path`: made under another name beside it and then given its name,
// so a copy cut short never stands under it, and a link at the name is replaced, not followed.
// False with `why`.
bool write_whole_file(const std::string& path, const std::string& bytes, std::string& why);

// Writes `values` as a save file at `path` (save_file_bytes, then write_whole_file).
bool write_save_copy(const Storage::Values& values, const std::string& path, std::string& why);

// The values of a save file's `bytes`. False with `why` ("it was written by a newer version of
// Riftline (save format 2)", "it is not a Riftline save"...).
bool read_save_bytes_copy(const std::string& bytes, Storage::Values& values, std::string& why);

// Reads the file at `path` for an import (a plain file, at most kLargestSaveFile bytes). False with
// `why` ("it is not there", "it cannot be read (it is not a plain file)").
bool read_import_file(const std::string& path, std::string& bytes, std::string& why);

// The values of the save file at `path` (read_import_file, then read_save_bytes_copy).
bool read_save_copy(const std::string& path, Storage::Values& values, std::string& why);

// The player's import: the save file `bytes` taken in place of `store`'s values. The bytes are
// judged first (read_save_bytes_copy); then the store's values, if it holds any, are kept as a
// save file beside its file ("<save>.before-import-YYYYMMDD-HHMMSS", named in `kept`); then the
// new values replace them in one transaction. A store without a file of its own (a run in memory)
// takes no import: there is nowhere to keep its values. False with `why` at the first step that
// fails, the save untouched.
bool import_save_bytes(Storage& store, const std::string& bytes, std::string& kept, std::string& why);

// The same for the save file at `from` (read_import_file, then import_save_bytes).
bool import_save_file(Storage& store, const std::string& from, std::string& kept, std::string& why);

}  // namespace host
