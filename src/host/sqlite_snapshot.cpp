// sqlite_snapshot.cpp: reading a save's files as bytes, and SQLite's file system in memory.
//
// The memory file system ("riftline-memory") is the smallest SQLite accepts: files are strings
// under a name, locks always succeed (a copy has one connection), syncs do nothing. It offers no
// shared memory, so a copy runs in exclusive locking mode, where SQLite keeps a -wal's index in
// its own heap instead of a -shm file. The alternative, a copy in a temporary folder on disk, was
// rejected: on a full disk there is no room for it, and it would leave folders behind on a crash.
#include "host/sqlite_snapshot.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "host/plain_file.h"

namespace host {

namespace {

// ---- the memory file system ----------------------------------------------------------------

struct Files {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<std::string>> named;
};

Files& files() {
    static Files f;
    return f;
}

struct MemoryFile {
    sqlite3_file base;  // first, as SQLite expects
    std::shared_ptr<std::string>* data;
};

std::string& bytes_of(sqlite3_file* f) {
    return **reinterpret_cast<MemoryFile*>(f)->data;
}

int file_close(sqlite3_file* f) {
    delete reinterpret_cast<MemoryFile*>(f)->data;
    return SQLITE_OK;
}

int file_read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    const std::string& b = bytes_of(f);
    const auto at = static_cast<size_t>(offset), want = static_cast<size_t>(amount);
    const size_t have = at < b.size() ? std::min(want, b.size() - at) : 0;
    if (have) std::memcpy(out, b.data() + at, have);
    if (have == want) return SQLITE_OK;
    std::memset(static_cast<char*>(out) + have, 0, want - have);  // SQLite wants the rest zeroed
    return SQLITE_IOERR_SHORT_READ;
}

int file_write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
    std::string& b = bytes_of(f);
    const auto at = static_cast<size_t>(offset), n = static_cast<size_t>(amount);
    if (at + n > kLargestSaveFile * 2) return SQLITE_FULL;
    if (b.size() < at + n) b.resize(at + n);
    std::memcpy(b.data() + at, in, n);
    return SQLITE_OK;
}

int file_truncate(sqlite3_file* f, sqlite3_int64 size) {
    std::string& b = bytes_of(f);
    if (static_cast<size_t>(size) < b.size()) b.resize(static_cast<size_t>(size));
    return SQLITE_OK;
}

int file_sync(sqlite3_file*, int) {
    return SQLITE_OK;
}

int file_size(sqlite3_file* f, sqlite3_int64* size) {
    *size = static_cast<sqlite3_int64>(bytes_of(f).size());
    return SQLITE_OK;
}

int file_lock(sqlite3_file*, int) {
    return SQLITE_OK;
}

int file_check_reserved(sqlite3_file*, int* reserved) {
    *reserved = 0;  // nobody else has the copy: a -journal beside it is a crash's, to roll back
    return SQLITE_OK;
}

int file_control(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int file_sector_size(sqlite3_file*) {
    return 512;
}

int file_device(sqlite3_file*) {
    return 0;
}

sqlite3_io_methods file_methods() {
    sqlite3_io_methods m{};
    m.iVersion = 1;  // no shared memory, no memory mapping
    m.xClose = file_close;
    m.xRead = file_read;
    m.xWrite = file_write;
    m.xTruncate = file_truncate;
    m.xSync = file_sync;
    m.xFileSize = file_size;
    m.xLock = file_lock;
    m.xUnlock = file_lock;
    m.xCheckReservedLock = file_check_reserved;
    m.xFileControl = file_control;
    m.xSectorSize = file_sector_size;
    m.xDeviceCharacteristics = file_device;
    return m;
}
const sqlite3_io_methods kFileMethods = file_methods();

int fs_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    auto* file = reinterpret_cast<MemoryFile*>(f);
    file->base.pMethods = nullptr;
    std::shared_ptr<std::string> data;
    if (!name || (flags & SQLITE_OPEN_DELETEONCLOSE)) {
        data = std::make_shared<std::string>();  // a temporary file: nobody opens it by name
    } else {
        Files& all = files();
        std::lock_guard<std::mutex> hold(all.mutex);
        auto it = all.named.find(name);
        if (it == all.named.end()) {
            if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
            it = all.named.emplace(name, std::make_shared<std::string>()).first;
        }
        data = it->second;
    }
    file->data = new std::shared_ptr<std::string>(std::move(data));
    file->base.pMethods = &kFileMethods;
    if (out_flags) *out_flags = flags;
    return SQLITE_OK;
}

int fs_delete(sqlite3_vfs*, const char* name, int) {
    Files& all = files();
    std::lock_guard<std::mutex> hold(all.mutex);
    all.named.erase(name);
    return SQLITE_OK;
}

int fs_access(sqlite3_vfs*, const char* name, int, int* result) {
    Files& all = files();
    std::lock_guard<std::mutex> hold(all.mutex);
    *result = all.named.count(name) ? 1 : 0;
    return SQLITE_OK;
}

int fs_full_pathname(sqlite3_vfs*, const char* name, int size, char* out) {
    sqlite3_snprintf(size, out, "%s", name);
    return SQLITE_OK;
}

sqlite3_vfs* system_vfs() {
    return sqlite3_vfs_find(nullptr);
}

int fs_randomness(sqlite3_vfs*, int n, char* out) {
    return system_vfs()->xRandomness(system_vfs(), n, out);
}

int fs_sleep(sqlite3_vfs*, int microseconds) {
    return system_vfs()->xSleep(system_vfs(), microseconds);
}

int fs_current_time(sqlite3_vfs*, double* now) {
    return system_vfs()->xCurrentTime(system_vfs(), now);
}

int fs_last_error(sqlite3_vfs*, int, char*) {
    return 0;
}

constexpr const char* kMemoryVfs = "riftline-memory";

const char* memory_vfs() {
    static const bool registered = [] {
        static sqlite3_vfs vfs{};
        vfs.iVersion = 1;
        vfs.szOsFile = sizeof(MemoryFile);
        vfs.mxPathname = 512;
        vfs.zName = kMemoryVfs;
        vfs.xOpen = fs_open;
        vfs.xDelete = fs_delete;
        vfs.xAccess = fs_access;
        vfs.xFullPathname = fs_full_pathname;
        vfs.xRandomness = fs_randomness;
        vfs.xSleep = fs_sleep;
        vfs.xCurrentTime = fs_current_time;
        vfs.xGetLastError = fs_last_error;
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    return registered ? kMemoryVfs : nullptr;
}

void put_file(const std::string& name, const std::string& bytes) {
    Files& all = files();
    std::lock_guard<std::mutex> hold(all.mutex);
    all.named[name] = std::make_shared<std::string>(bytes);
}

// ---- reading the files on disk ---------------------------------------------------------------

// One companion: absent, or its bytes. False with `why` when it is there but cannot be read.
bool read_companion(const std::string& path, std::optional<std::string>& out, std::string& why) {
    std::string bytes, reason;
    switch (read_plain_file(path, kLargestSaveFile, bytes, reason, Links::refuse)) {
        case FileRead::ok:
            out = std::move(bytes);
            return true;
        case FileRead::missing:
            out.reset();
            return true;
        case FileRead::refused:
            break;
    }
    why = "its " + path.substr(path.rfind('-') + 1) + " file cannot be read (" + reason + ")";
    return false;
}

bool read_once(const std::string& path, SaveBytes& out, std::string& why) {
    why.clear();
    switch (read_plain_file(path, kLargestSaveFile, out.file, why, Links::refuse)) {
        case FileRead::ok:
            break;
        case FileRead::missing:
            why.clear();
            return false;
        case FileRead::refused:
            return false;
    }
    return read_companion(path + "-wal", out.wal, why) && read_companion(path + "-journal", out.journal, why);
}

// The first bytes of a -wal: its header, whose salts change each time the log starts over.
constexpr size_t kWalHeader = 32;

std::optional<std::string> wal_header(const std::optional<std::string>& wal) {
    if (!wal) return std::nullopt;
    return wal->substr(0, kWalHeader);
}

}  // namespace

bool read_save_bytes(const std::string& path, SaveBytes& out, std::string& why, bool settled) {
    if (!read_once(path, out, why)) return false;
    if (!settled) return true;
    // The owner may write while this reads. What was read is one moment of the save when the file
    // did not change meanwhile (a checkpoint folds the -wal into it) and the -wal did not start
    // over (its header is the same): the -wal may only have grown, and SQLite reads a -wal up to
    // its last whole commit, so a change cut in half by the read is simply not there yet. A -wal
    // started over while it was read would pair its old header with new frames, and replay an
    // old prefix over a file that already holds newer pages.
    for (int attempt = 0; attempt < 400; ++attempt) {
        SaveBytes again;
        if (!read_once(path, again, why)) return false;
        if (again.file == out.file && wal_header(again.wal) == wal_header(out.wal) &&
            again.journal == out.journal)
            return true;
        out = std::move(again);
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt < 20 ? 1 : 5));
    }
    why = "it kept changing while it was read";
    return false;
}

MemoryCopy::MemoryCopy(const SaveBytes& bytes) {
    static std::atomic<unsigned> made{0};
    const char* vfs = memory_vfs();
    if (!vfs) {
        why_ = "the memory file system could not be set up";
        return;
    }
    name_ = "/riftline-copy-" + std::to_string(++made) + "/save";
    put_file(name_, bytes.file);
    if (bytes.wal) put_file(name_ + "-wal", *bytes.wal);
    if (bytes.journal) put_file(name_ + "-journal", *bytes.journal);
    connection_ = std::make_unique<SqliteConnection>(name_, SQLITE_OPEN_READWRITE, vfs);
    if (!connection_->ok()) {
        why_ = connection_->error();
        connection_.reset();
        return;
    }
    // Before the first read: the -wal's index lives in this connection's memory, not in a -shm.
    if (!connection_->exec("PRAGMA locking_mode = EXCLUSIVE")) {
        why_ = connection_->message();
        connection_.reset();
        return;
    }
    // Only reads are meant: nothing is folded back into the copy's file when it closes.
    sqlite3_db_config(connection_->db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

MemoryCopy::~MemoryCopy() {
    connection_.reset();
    if (name_.empty()) return;
    Files& all = files();
    std::lock_guard<std::mutex> hold(all.mutex);
    for (const char* part : {"", "-wal", "-journal", "-shm"}) all.named.erase(name_ + part);
}

std::optional<Storage::Value> row_value(sqlite3_stmt* s, int first, bool& damaged) {
    auto text = [&](int column) {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
    };
    if (sqlite3_column_int(s, first) != 0) return text(first + 2);
    if (sqlite3_column_type(s, first + 1) != SQLITE_INTEGER) {
        damaged = true;
        return std::nullopt;
    }
    const int64_t v = sqlite3_column_int64(s, first + 1);
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

bool copy_values(SqliteConnection& c, MemoryStorage& into) {
    sqlite3_stmt* s = nullptr;
    if (c.prepare("SELECT key, kind, ivalue, tvalue FROM prefs", &s) != SQLITE_OK) return false;
    int rc;
    bool damaged = false;
    while ((rc = c.step(s)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        auto v = row_value(s, 1, damaged);
        if (!v) continue;
        if (const int32_t* i = std::get_if<int32_t>(&*v))
            into.set_int(key, *i);
        else
            into.set_text(key, std::get<std::string>(*v));
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

bool copy_values(const SaveBytes& bytes, MemoryStorage& into) {
    MemoryCopy copy(bytes);
    return copy.connection() && copy_values(*copy.connection(), into);
}

size_t memory_files_held() {
    Files& all = files();
    std::lock_guard<std::mutex> hold(all.mutex);
    return all.named.size();
}

}  // namespace host
