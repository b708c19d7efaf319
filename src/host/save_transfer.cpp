// save_transfer.cpp: see save_transfer.h. The inspection is the one the start makes (a copy in
// memory, nothing on disk touched), so a file refused here is one the start would refuse too.
#include "host/save_transfer.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>

#include "host/plain_file.h"
#include "host/sqlite_inspection.h"
#include "host/sqlite_snapshot.h"
#include "host/storage.h"
#include "host/storage_files.h"

namespace host {

namespace {

// Bytes 18 and 19 of the header: 2 for a WAL database, 1 for the rollback journal. A file on its
// own, with every commit in it, is the same database either way; marked 1, it opens in every build.
void mark_rollback(std::string& bytes) {
    if (bytes.size() >= 100 && bytes[18] == 2 && bytes[19] == 2) bytes[18] = bytes[19] = 1;
}

// Writes `bytes` to a new file beside `to`, then renames it there: a stop part way leaves `to` as
// it was.
bool write_whole(const std::string& to, const std::string& bytes, std::string& why) {
    const std::string tmp = to + ".writing";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            why = "it cannot be written there";
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), to.c_str()) != 0) {
        why = "it cannot be put in its place";
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// The save at `path` as one file: its -wal's commits (or a -journal's rollback) applied in memory
// when it has one, marked for the rollback journal.
bool whole_file(const std::string& path, std::string& out, std::string& why) {
    SaveBytes bytes;
    if (!read_save_bytes(path, bytes, why, true)) {
        if (why.empty()) why = "there is no save yet";
        return false;
    }
    if (!bytes.wal && !bytes.journal) {
        out = std::move(bytes.file);  // every commit is in the file
    } else {
        MemoryCopy copy(bytes);
        if (!copy.connection()) {
            why = copy.why();
            return false;
        }
        sqlite3_int64 size = 0;
        unsigned char* data = sqlite3_serialize(copy.connection()->db(), "main", &size, 0);
        if (!data) {
            why = "the save cannot be read";
            return false;
        }
        out.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
        sqlite3_free(data);
    }
    mark_rollback(out);
    return true;
}

}  // namespace

std::string refuse_import(const std::string& file) {
    if (!is_plain_file(file)) return "it is not a file";
    const Inspection seen = inspect_save(file);
    if (seen.stray_companions) return "files beside it do not belong to it";
    switch (seen.found) {
        case Found::current:
        case Found::unversioned:
            return {};
        case Found::nothing:
        case Found::empty:
            return "it holds no saved game";
        case Found::newer:
            return "it was saved by a newer version of Riftline";
        case Found::unknown_version:
            return "it is a save format no version of Riftline writes";
        case Found::foreign:
            return "it is not a Riftline save";
        case Found::strange:
        case Found::wrong_shape:
            return "it holds things a Riftline save never does";
        case Found::damaged:
            return "it is damaged";
        case Found::unreadable:
            return "it cannot be read";
        case Found::not_a_file:
            return "it is not a file";
    }
    return "it cannot be read";
}

bool export_save(const std::string& save, const std::string& dest, std::string& why) {
    std::string bytes;
    return whole_file(save, bytes, why) && write_whole(dest, bytes, why);
}

bool import_save(const std::string& file, const std::string& save, std::string& kept_at, std::string& why) {
    kept_at.clear();
    if (std::string refused = refuse_import(file); !refused.empty()) {
        why = refused;
        return false;
    }
    std::string bytes;
    if (!whole_file(file, bytes, why)) return false;
    if (exists(save) || has_companions(save)) {
        kept_at = move_aside(save, "before-import", Aside::whole, why);
        if (kept_at.empty()) return false;
    }
    return write_whole(save, bytes, why);
}

}  // namespace host
