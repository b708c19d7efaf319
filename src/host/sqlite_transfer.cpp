// sqlite_transfer.cpp: writing and reading a save file the player carries.
#include "host/sqlite_transfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "host/plain_file.h"
#include "host/sqlite_inspection.h"
#include "host/storage_files.h"

namespace host {

namespace {

// The rows, the table and the marks go in under one transaction. On false it may still be open, so
// the caller has to close the connection and delete the file.
bool fill(SqliteConnection& c, const Storage::Values& values) {
    const std::string mark = "BEGIN IMMEDIATE; " + std::string(kPrefsTable) +
                             "; PRAGMA application_id = " + std::to_string(kSaveApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(kSaveFormatVersion);
    // The journal mode is set before BEGIN because SQLite cannot move into or out of WAL inside a
    // transaction. DELETE mode keeps the database in one file, so the later rename has no -wal to
    // leave behind.
    if (!c.exec("PRAGMA journal_mode = DELETE") || !c.exec(mark.c_str())) return false;
    sqlite3_stmt* s = nullptr;
    if (c.prepare("INSERT INTO prefs(key, kind, ivalue, tvalue) VALUES(?1, ?2, ?3, ?4)", &s) != SQLITE_OK)
        return false;
    bool ok = true;
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        // SQLite refuses new bindings on a statement that was stepped and not reset.
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        // Same row layout as SqliteStorage writes: an integer 7 is stored as kind 0, ivalue 7,
        // tvalue NULL; a text "x" as kind 1, ivalue NULL, tvalue "x".
        if (const int32_t* i = std::get_if<int32_t>(&it->second)) {
            sqlite3_bind_int(s, 2, 0);
            sqlite3_bind_int(s, 3, *i);
            sqlite3_bind_null(s, 4);
        } else {
            const std::string& t = std::get<std::string>(it->second);
            sqlite3_bind_int(s, 2, 1);
            sqlite3_bind_null(s, 3);
            sqlite3_bind_text(s, 4, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        ok = c.step(s) == SQLITE_DONE;
    }
    // Finalized after a failed step too, since an unfinalized statement keeps its database from
    // closing fully.
    sqlite3_finalize(s);
    return ok && c.exec("COMMIT");
}

}  // namespace

bool write_save_copy(const Storage::Values& values, const std::string& path, std::string& why) {
    // Staying in the target's folder keeps the rename on one file system. The process number
    // separates copies running at once: "a.db" in process 812 gives "a.db.tmp-812".
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str());  // left by an earlier run of the same number cut off here
    // Made first with O_EXCL and O_NOFOLLOW: the copy is a new file of this run's own.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    bool ok = false;
    {
        // Without SQLITE_OPEN_CREATE this opens the file made above or fails. The block ends the
        // connection before the rename, and the error text is copied while the connection still
        // exists.
        SqliteConnection c(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
        ok = c.ok() && fill(c, values);
        if (!ok) why = c.ok() ? c.message() : c.error();
    }
    // rename replaces a file already at `path` in one step; until then that older file stays
    // whole.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        // A failed fill can leave a rollback journal beside the temporary file. Only temporary
        // names are removed, so a failure leaves `path` as it was.
        for (const char* part : {"", "-journal"}) ::unlink((temp + part).c_str());
    }
    return ok;
}

// The file is read once, and both the inspection and the copying work on those bytes, so a change
// on disk in between cannot matter. `values` is assigned only on success.
bool read_save_copy(const std::string& path, Storage::Values& values, std::string& why) {
    SaveBytes bytes;
    std::string reason;
    switch (read_plain_file(path, kLargestSaveFile, bytes.file, reason)) {
        case FileRead::ok:
            break;
        case FileRead::missing:
            why = "it is not there";
            return false;
        case FileRead::refused:
            why = "it cannot be read (" + reason + ")";
            return false;
    }
    const Inspection seen = inspect_save_bytes(bytes);
    switch (seen.found) {
        case Found::current:
        case Found::unversioned: {
            MemoryStorage read;
            if (!copy_values(bytes, read)) {
                why = "its values cannot be read";
                return false;
            }
            values = *read.all_values();
            return true;
        }
        case Found::newer:
            why = "it was written by a newer version of Riftline (save format " +
                  std::to_string(seen.version) + ")";
            return false;
        case Found::unknown_version:
            why = "it has save format " + std::to_string(seen.version) +
                  ", which no version of Riftline writes";
            return false;
        case Found::damaged:
            // Compares with the inspection's exact wording; if that text changes, such a file is
            // reported as damaged instead.
            why = seen.why == "it is not a database" ? "it is not a Riftline save (not a database at all)"
                                                     : "it is damaged (" + seen.why + ")";
            return false;
        case Found::strange:
            why = "it cannot be used (" + seen.why + ")";
            return false;
        case Found::wrong_shape:
            why = "its table of values is not in the shape Riftline writes";
            return false;
        case Found::unreadable:
        case Found::not_a_file:
            why = "it cannot be read (" + seen.why + ")";
            return false;
        // These leave the switch for the general refusal below it.
        case Found::nothing:
        case Found::empty:
        case Found::foreign:
            break;
    }
    why = "it is not a Riftline save";
    return false;
}

bool import_save_file(Storage& store, const std::string& save_path, const std::string& from,
                      std::string& kept, std::string& why) {
    Storage::Values values;
    if (!read_save_copy(from, values, why)) return false;
    // A store already running in memory would accept the values without the file ever getting
    // them, so it is refused before anything is copied or replaced.
    if (!store.problem().empty()) {
        why = "the save cannot take it: " + store.problem();
        return false;
    }
    const std::optional<Storage::Values> current = store.all_values();
    if (!current) {
        why = "the save's own values cannot be read to keep them";
        return false;
    }
    // A save with nothing in it yet (a first start) has nothing to keep.
    if (!current->empty() && ((kept = free_name_beside(save_path, "before-import", why)).empty() ||
                              !write_save_copy(*current, kept, why))) {
        why = "the save could not be kept aside first (" + why + ")";
        // Cleared so that the caller does not name a copy that was not completed.
        kept.clear();
        return false;
    }
    // replace_all returns nothing; failure shows only as problem() turning non-empty, which works
    // because it was checked to be empty above.
    store.replace_all(values);
    if (!store.problem().empty()) {
        why = "the save stopped taking changes (" + store.problem() + "); the save before is kept as \"" +
              kept + "\"";
        return false;
    }
    return true;
}

}  // namespace host
