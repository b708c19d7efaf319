// sqlite_snapshot.h: a save as it stands on disk, read into memory and looked at there. The file
// and its -wal and -journal are read as plain bytes (host/plain_file.h), never opened through
// SQLite, so nothing beside the save is created, changed or locked; SQLite then opens the copy
// through a file system of its own that keeps every file in memory, and replays the copy's -wal
// or rolls back its -journal there. This is how the game looks at a save before it trusts it
// (does that -journal belong to this save?), how a second copy of the game reads the values of a
// save another copy owns, and how a run that cannot write the save (a full disk, a read-only
// folder) still starts from its values.
// Depends on SQLite, the connection (sqlite_connection.h) and plain files.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "host/sqlite_connection.h"
#include "host/storage.h"

namespace host {

// A save's bytes: the file, and its companions when they are there.
struct SaveBytes {
    std::string file;
    std::optional<std::string> wal, journal;
    bool operator==(const SaveBytes&) const = default;
};

// The largest save file (or companion) read: a save is a few kilobytes.
inline constexpr size_t kLargestSaveFile = size_t{64} << 20;

// Reads the save at `path` and its -wal and -journal (plain files only, each at most
// kLargestSaveFile). False with `why` when the file itself cannot be read (a missing file reads
// as none: false with `why` empty). With `settled`, for a save another copy of the game may be
// writing: the files are read again until two reads in a row agree, so that the file and its
// -wal come from one moment (a checkpoint between the two reads would pair an old file with a
// log that no longer matches it).
bool read_save_bytes(const std::string& path, SaveBytes& out, std::string& why, bool settled = false);

// A copy of a save in memory, open through SQLite with the game's limits (SqliteConnection). The
// copy is opened for writing, so that SQLite may replay its -wal and roll back its -journal; the
// files it writes are the copy's, in memory, and go with it.
class MemoryCopy {
public:
    explicit MemoryCopy(const SaveBytes& bytes);
    ~MemoryCopy();
    MemoryCopy(const MemoryCopy&) = delete;
    MemoryCopy& operator=(const MemoryCopy&) = delete;

    // The connection, or null when the copy could not be opened (why()).
    SqliteConnection* connection() { return connection_.get(); }
    const std::string& why() const { return why_; }

private:
    std::string name_;  // the copy's file name in the memory file system
    std::unique_ptr<SqliteConnection> connection_;
    std::string why_;
};

// How many files the memory file system holds now, for tests: a copy leaves none behind.
size_t memory_files_held();

// ---- reading the saved values -----------------------------------------------------------------

// One saved value from a row whose columns `kind`, `ivalue`, `tvalue` start at `first`. An
// integer wider than 32 bits (the file was edited, or written by something else) is clamped to
// the 32-bit range rather than cut to its low bits; an integer key holding anything but an integer
// ("12abc", 1.5, nothing) is a damaged value: absent, with `damaged` set.
std::optional<Storage::Value> row_value(sqlite3_stmt* s, int first, bool& damaged);

// Every saved value on `c`, copied into `into`. False when they could not be read.
bool copy_values(SqliteConnection& c, MemoryStorage& into);

// Every saved value of `bytes`, read from a copy in memory. False when they could not be read.
bool copy_values(const SaveBytes& bytes, MemoryStorage& into);

}  // namespace host
