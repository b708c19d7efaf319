// save_transfer.cpp: writing and reading a save file the player carries, and the import that puts
// one in place of the save. Every export and every kept-aside copy is made by save_file_bytes, and
// every import is judged by read_save_bytes_copy, so the desktop's files, the browser's download
// and its picked file are one format with one judge.
#include "host/save_transfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/plain_file.h"
#include "host/sqlite_inspection.h"
#include "host/storage_files.h"

namespace host {

namespace {

// Bytes 18 and 19 of the header: 2 for a database in WAL mode, 1 for the rollback journal. A
// file on its own, without its -wal, is the same database either way; marked 1 it opens in every
// build, the browser's among them, whose SQLite has no WAL.
constexpr size_t kWriteVersion = 18, kReadVersion = 19;

void mark_rollback(std::string& bytes) {
    if (bytes.size() >= 100 && bytes[kWriteVersion] == 2 && bytes[kReadVersion] == 2)
        bytes[kWriteVersion] = bytes[kReadVersion] = 1;
}

bool fill(SqliteConnection& c, const Storage::Values& values) {
    const std::string mark = "BEGIN IMMEDIATE; " + std::string(kPrefsTable) +
                             "; PRAGMA application_id = " + std::to_string(kSaveApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(kSaveFormatVersion);
    if (!c.exec(mark.c_str())) return false;
    sqlite3_stmt* s = nullptr;
    if (c.prepare("INSERT INTO prefs(key, kind, ivalue, tvalue) VALUES(?1, ?2, ?3, ?4)", &s) != SQLITE_OK)
        return false;
    bool ok = true;
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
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
    sqlite3_finalize(s);
    return ok && c.exec("COMMIT");
}

bool write_all(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool save_file_bytes(const Storage::Values& values, std::string& bytes, std::string& why) {
    // Made in memory and copied out whole: no file is ever half a save.
    SqliteConnection c(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
    if (!c.ok() || !fill(c, values)) {
        why = c.ok() ? c.message() : c.error();
        return false;
    }
    sqlite3_int64 size = 0;
    unsigned char* data = sqlite3_serialize(c.db(), "main", &size, 0);
    if (!data) {
        why = "out of memory";
        return false;
    }
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    sqlite3_free(data);
    mark_rollback(bytes);
    return true;
}

bool write_whole_file(const std::string& path, const std::string& bytes, std::string& why) {
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str());  // left by an earlier run of the same number cut off here
    // Made with O_EXCL and O_NOFOLLOW: the copy is a new file of this run's own.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) why = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool write_save_copy(const Storage::Values& values, const std::string& path, std::string& why) {
    std::string bytes;
    return save_file_bytes(values, bytes, why) && write_whole_file(path, bytes, why);
}

bool read_save_bytes_copy(const std::string& file, Storage::Values& values, std::string& why) {
    if (file.size() > kLargestSaveFile) {
        why = "it cannot be read (it is larger than " + std::to_string(kLargestSaveFile >> 20) + " MB)";
        return false;
    }
    SaveBytes bytes{file, std::nullopt, std::nullopt};
    mark_rollback(bytes.file);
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
            // SQLite's own report of a failed check runs to several lines of page numbers: the
            // player is told the file fails it, which is what it means to them.
            if (seen.why == "it is not a database")
                why = "it is not a Riftline save (not a database at all)";
            else if (seen.why.rfind("the database check says:", 0) == 0)
                why = "it is damaged (it fails the database's integrity check)";
            else
                why = "it is damaged (" + seen.why + ")";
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
        case Found::nothing:
        case Found::empty:
            why = "it holds no saved game";
            return false;
        case Found::foreign:
            break;
    }
    why = "it is not a Riftline save";
    return false;
}

bool read_import_file(const std::string& path, std::string& bytes, std::string& why) {
    std::string reason;
    switch (read_plain_file(path, kLargestSaveFile, bytes, reason)) {
        case FileRead::ok:
            return true;
        case FileRead::missing:
            why = "it is not there";
            return false;
        case FileRead::refused:
            why = "it cannot be read (" + reason + ")";
            return false;
    }
    why = "it cannot be read";
    return false;
}

bool read_save_copy(const std::string& path, Storage::Values& values, std::string& why) {
    std::string bytes;
    return read_import_file(path, bytes, why) && read_save_bytes_copy(bytes, values, why);
}

bool import_save_bytes(Storage& store, const std::string& bytes, std::string& kept, std::string& why) {
    kept.clear();
    Storage::Values values;
    if (!read_save_bytes_copy(bytes, values, why)) return false;
    const std::string save = store.file_path();
    if (save.empty()) {
        why = "this run keeps no save file";
        return false;
    }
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
    if (!current->empty() && ((kept = free_name_beside(save, "before-import", why)).empty() ||
                              !write_save_copy(*current, kept, why))) {
        why = "the save could not be kept aside first (" + why + ")";
        kept.clear();
        return false;
    }
    store.replace_all(values);
    if (!store.problem().empty()) {
        why = "the save stopped taking changes (" + store.problem() + "); the save before is kept as \"" +
              kept + "\"";
        return false;
    }
    return true;
}

bool import_save_file(Storage& store, const std::string& from, std::string& kept, std::string& why) {
    kept.clear();
    std::string bytes;
    return read_import_file(from, bytes, why) && import_save_bytes(store, bytes, kept, why);
}

}  // namespace host
