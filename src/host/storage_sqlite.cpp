// storage_sqlite.cpp: the saved game state in one SQLite file.
// Every change is its own transaction, committed before the call returns (WAL with
// synchronous=FULL), so a crash or a power loss leaves either the old value or the new one, never
// half a save. Statements are prepared once and take their keys and values as bound parameters.
//
// One copy of the game owns a save: before anything else it takes an OS lock (flock) on
// "<save>.lock", held until the store goes. SQLite's own locks keep two writers from tearing a
// page, but not two copies from each starting a run on the same save; and the look below must
// never meet files another copy is still creating. A lock file beside the save, rather than a lock
// on the save itself: the save is moved aside when damaged and made anew, the lock file never is.
// It is never removed either: removing it would let a third copy lock a new file while the first
// still holds the old one.
//
// Before the file is opened for writing it is looked at, so that a file the game will not use (a
// newer format, another program's database) is never written to, and a damaged one is recognised
// and moved aside instead of being patched over. Without a -wal or -journal beside it the look
// reads a copy of the file in memory, which creates nothing beside it; otherwise through a
// read-only connection, which uses the companions there and removes none.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#include "host/log.h"
#include "host/storage.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// How long a change waits for another connection's write lock (a second copy of the game on the
// same save) before it counts as failed.
constexpr int kBusyMilliseconds = 250;

constexpr const char* kMemoryOnly = "; this run keeps its progress in memory only";

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string column_text(sqlite3_stmt* s, int column) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

// One saved value from a row whose columns `kind`, `ivalue`, `tvalue` start at `first`. An
// integer wider than 32 bits (the file was edited, or written by something else) is clamped to
// the 32-bit range rather than cut to its low bits; an integer key holding anything but an integer
// ("12abc", 1.5, nothing) is a damaged value: absent, with `damaged` set.
std::optional<Storage::Value> row_value(sqlite3_stmt* s, int first, bool& damaged) {
    if (sqlite3_column_int(s, first) != 0) return column_text(s, first + 2);
    if (sqlite3_column_type(s, first + 1) != SQLITE_INTEGER) {
        damaged = true;
        return std::nullopt;
    }
    const int64_t v = sqlite3_column_int64(s, first + 1);
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

// Every saved value of the file, copied into `into`. False when the file could not be read.
bool copy_values(sqlite3* db, MemoryStorage& into) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, tvalue FROM prefs", -1, &s, nullptr) != SQLITE_OK)
        return false;
    int rc;
    bool damaged = false;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = column_text(s, 0);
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

// A copy of the database file in memory, on a connection of its own: reading it creates, locks
// and changes nothing beside the file. Only for a file without a -wal, whose every commit is in the
// file itself. Null with `why` when the file cannot be read.
constexpr uintmax_t kLargestCopy = 64u << 20;  // a save is a few kilobytes; no save comes near this
sqlite3* open_copy(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return nullptr;
    }
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestCopy) {
        why = ec ? ec.message() : "it is far larger than any save";
        return nullptr;
    }
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(size ? size : 1));
    if (!bytes) {
        why = "out of memory";
        return nullptr;
    }
    in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(size));
    const auto got = static_cast<sqlite3_int64>(in.gcount());
    // Bytes 18 and 19 say 2 in a WAL database; a copy in memory has no WAL, so it reads the
    // file as a database of the rollback kind, which it is when no -wal is beside it.
    if (got >= 20 && bytes[18] == 2 && bytes[19] == 2) bytes[18] = bytes[19] = 1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_deserialize(db, "main", bytes, got, static_cast<sqlite3_int64>(size ? size : 1),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

class SqliteStorage final : public Storage {
public:
    SqliteStorage(sqlite3* db, Log& log, std::string path) : db_(db), log_(&log), path_(std::move(path)) {
        prepare(set_,
                "INSERT INTO prefs(key, kind, ivalue, tvalue) VALUES(?1, ?2, ?3, ?4) "
                "ON CONFLICT(key) DO UPDATE SET kind = ?2, ivalue = ?3, tvalue = ?4");
        prepare(get_, "SELECT kind, ivalue, tvalue FROM prefs WHERE key = ?1");
        prepare(del_, "DELETE FROM prefs WHERE key = ?1");
        prepare(clear_, "DELETE FROM prefs");
    }
    // False when a statement could not be prepared: the file holds a table of another shape.
    bool ready() const { return set_ && get_ && del_ && clear_; }
    const std::string& error() const { return error_; }

    ~SqliteStorage() override {
        for (sqlite3_stmt* s : {set_, get_, del_, clear_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    void set_int(const std::string& key, int32_t value) override {
        if (!memory_) {
            bind_key(set_, key);
            sqlite3_bind_int(set_, 2, 0);
            sqlite3_bind_int(set_, 3, value);
            sqlite3_bind_null(set_, 4);
            if (run(set_, "save")) return;
        }
        memory_->set_int(key, value);
    }
    int32_t get_int(const std::string& key) override {
        auto v = lookup(key);
        const int32_t* i = v ? std::get_if<int32_t>(&*v) : nullptr;
        return i ? *i : 0;
    }
    void set_text(const std::string& key, const std::string& value) override {
        if (!memory_) {
            bind_key(set_, key);
            sqlite3_bind_int(set_, 2, 1);
            sqlite3_bind_null(set_, 3);
            sqlite3_bind_text(set_, 4, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            if (run(set_, "save")) return;
        }
        memory_->set_text(key, value);
    }
    std::string get_text(const std::string& key) override {
        auto v = lookup(key);
        const std::string* t = v ? std::get_if<std::string>(&*v) : nullptr;
        return t ? *t : std::string();
    }
    void delete_key(const std::string& key) override {
        if (!memory_) {
            bind_key(del_, key);
            if (run(del_, "delete")) return;
        }
        memory_->delete_key(key);
    }
    void delete_all() override {
        if (!memory_) {
            sqlite3_reset(clear_);
            if (run(clear_, "clear")) return;
        }
        memory_->delete_all();
    }

    std::optional<Value> lookup(const std::string& key) override {
        if (memory_) return memory_->lookup(key);
        bind_key(get_, key);
        std::optional<Value> out;
        int rc = sqlite3_step(get_);
        if (rc == SQLITE_ROW) {
            bool damaged = false;
            out = row_value(get_, 0, damaged);
            if (damaged)
                log_->warn_once("save-value", "the saved game \"" + path_ +
                                                  "\" holds a damaged value under \"" + key +
                                                  "\" (not a whole number); it reads as absent");
        } else if (rc != SQLITE_DONE) {
            log_->warn_once("save-read", "could not read the saved game \"" + path_ + "\" (" +
                                             sqlite3_errmsg(db_) + "); a value reads as absent");
        }
        sqlite3_reset(get_);
        return out;
    }
    std::string problem() const override { return problem_; }

private:
    void prepare(sqlite3_stmt*& s, const char* sql) {
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) error_ = sqlite3_errmsg(db_);
    }
    static void bind_key(sqlite3_stmt* s, const std::string& key) {
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    // Runs one change. When the file will not take it (disk full, a lock held too long, the file
    // gone read-only), the run goes on in memory from the values the file holds, so that what the
    // game sets is still what it reads back; the player is told once.
    bool run(sqlite3_stmt* s, const char* what) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc == SQLITE_DONE) return true;
        std::string why = sqlite3_errmsg(db_);
        switch (rc & 0xFF) {
            case SQLITE_FULL:
                problem_ = "the disk is full";
                break;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                problem_ = "another program holds the save";
                break;
            case SQLITE_READONLY:
                problem_ = "the save became read-only";
                break;
            default:
                problem_ = "the save stopped taking changes";
        }
        memory_ = std::make_unique<MemoryStorage>();
        bool kept = copy_values(db_, *memory_);
        log_->warn("could not " + std::string(what) + " the saved game \"" + path_ + "\" (" + why + ")" +
                   kMemoryOnly + (kept ? ", starting from what the file holds" : ""));
        return false;
    }
    sqlite3* db_;
    Log* log_;
    std::string path_;
    sqlite3_stmt *set_ = nullptr, *get_ = nullptr, *del_ = nullptr, *clear_ = nullptr;
    std::string error_;
    std::string problem_;
    std::unique_ptr<MemoryStorage> memory_;  // set once the file stopped taking changes
};

// ---- looking at a file before it is used ------------------------------------------------------

enum class Found {
    nothing,          // no file yet
    empty,            // a database without tables: new, or cut off while it was being created
    current,          // a save of this layout and version
    unversioned,      // a save of this layout from before the version was recorded
    newer,            // a Riftline save of a later version
    unknown_version,  // a Riftline save of a version that never existed
    foreign,          // a database, but not a Riftline save
    damaged,          // not a database, truncated or corrupt
    unreadable,       // could not be read at all (permissions, I/O)
    not_a_file,       // a folder or a device where the file should be
};

struct Inspection {
    Inspection(Found f = Found::nothing, std::string w = {}, int64_t v = 0)
        : found(f), why(std::move(w)), version(v) {}
    Found found;
    std::string why;
    int64_t version;
    int code = SQLITE_OK;  // SQLite's error when the file could not be read
};

// The one integer `sql` answers with; false with the error code in `rc`.
bool query_int(sqlite3* db, const char* sql, int64_t& out, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(s, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return rc == SQLITE_OK;
}

Inspection inspect_open(sqlite3* db) {
    int rc = SQLITE_OK;
    auto failed = [&](int code) {
        int primary = code & 0xFF;
        Found f = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Found::damaged : Found::unreadable;
        Inspection out{f, sqlite3_errmsg(db)};
        out.code = code;
        return out;
    };
    int64_t application = 0, version = 0, objects = 0;
    if (!query_int(db, "PRAGMA application_id", application, rc)) return failed(rc);
    if (!query_int(db, "PRAGMA user_version", version, rc)) return failed(rc);
    if (application == kSaveApplicationId) {
        if (version > kSaveFormatVersion) return {Found::newer, "", version};
        if (version != kSaveFormatVersion) return {Found::unknown_version, "", version};
    } else if (application != 0 || version != 0) {
        return {Found::foreign, "it is a database of another program", version};
    }

    // The full check, not quick_check: that one passes an index that has lost rows or holds rows
    // of no table, and the game would then read values as absent and write on over them. A save
    // is a few kilobytes, so the full check costs nothing.
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &s, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    rc = sqlite3_step(s);
    std::string check;
    if (rc == SQLITE_ROW) check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) return failed(rc);
    if (check != "ok") return {Found::damaged, "the database check says: " + check};

    if (!query_int(db, "SELECT count(*) FROM sqlite_schema", objects, rc)) return failed(rc);
    s = nullptr;
    bool layout =
        sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, tvalue FROM prefs", -1, &s, nullptr) == SQLITE_OK;
    sqlite3_finalize(s);
    if (application == kSaveApplicationId)
        return layout ? Inspection{Found::current}
                      : Inspection{Found::damaged, "its table of values is missing"};
    if (objects == 0) return {Found::empty};
    if (layout) return {Found::unversioned};
    return {Found::foreign, "it holds tables of another layout"};
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The first bytes of every SQLite database; a file without them is not one, and is recognised
// without handing it to SQLite (which would start reading a -wal beside it).
constexpr char kSqliteMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes
constexpr size_t kSqliteHeader = 100;

Inspection inspect(const std::string& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return {Found::unreadable, ec.message()};
    if (!fs::exists(st)) return {Found::nothing};
    if (!fs::is_regular_file(st))
        return {Found::not_a_file,
                fs::is_directory(st) ? "a folder is in its place" : "it is not a plain file"};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return {Found::unreadable, std::strerror(errno)};
        char head[kSqliteHeader];
        in.read(head, sizeof head);
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0 && in.eof()) return {Found::empty};
        if (got < sizeof kSqliteMagic || std::memcmp(head, kSqliteMagic, sizeof kSqliteMagic) != 0)
            return {Found::damaged, "it is not a database"};
        if (got < kSqliteHeader) return {Found::damaged, "it is cut off inside its header"};
    }

    // Without a -wal or a -journal beside it every commit is in the file, and a copy in memory
    // shows all of it. With one, SQLite has to read it (a -wal to replay, a rollback journal a
    // crash left to undo): a read-only connection uses what is there and removes nothing.
    if (!exists(path + "-wal") && !exists(path + "-journal")) {
        std::string why;
        sqlite3* db = open_copy(path, why);
        if (!db) return {Found::unreadable, why};
        Inspection out = inspect_open(db);
        sqlite3_close(db);
        return out;
    }
    auto look = [&](int flags) {
        sqlite3* db = nullptr;
        Inspection out;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            out = {Found::unreadable, db ? sqlite3_errmsg(db) : "out of memory"};
            out.code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
        } else {
            // Only reads: nothing is checkpointed into the file when this connection closes.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_busy_timeout(db, kBusyMilliseconds);
            out = inspect_open(db);
        }
        sqlite3_close(db);
        return out;
    };
    Inspection out = look(SQLITE_OPEN_READONLY);
    // A change cut off by a crash left a rollback journal that only a writer can undo; SQLite
    // undoes it on the next read by a connection that may write, which restores the last commit.
    if (out.found == Found::unreadable && (out.code & 0xFF) == SQLITE_READONLY)
        out = look(SQLITE_OPEN_READWRITE);
    return out;
}

// ---- moving a damaged file aside --------------------------------------------------------------

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames `from` to `to`, never replacing a file already at `to`. A hard link and an unlink do
// that in one step where links work; elsewhere a check comes first.
enum class Moved { yes, taken, failed };
Moved move_without_replacing(const std::string& from, const std::string& to, std::string& why) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return Moved::yes;
        why = std::strerror(errno);
        ::unlink(to.c_str());
        return Moved::failed;
    }
    if (errno == EEXIST) return Moved::taken;
    if (exists(to)) return Moved::taken;
    if (std::rename(from.c_str(), to.c_str()) == 0) return Moved::yes;
    why = std::strerror(errno);
    return Moved::failed;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool has_companions(const std::string& path) {
    for (const char* companion : kCompanions)
        if (exists(path + companion)) return true;
    return false;
}

// Moves the damaged save and its companions (-wal, -shm, and a rollback -journal left by a crash)
// aside under a name no earlier move used. Returns the new name, or empty with `why`. The
// companions go first: a crash between two moves then leaves either the damaged file alone under
// the save's name (damaged still, and moved aside by the next start) or nothing at all, never
// companions of the old file waiting to be read into a new save. A companion that cannot be moved
// fails the whole move for the same reason. Also moves companions left without their file.
std::string move_aside(const std::string& path, std::string& why) {
    const std::string stem = path + ".damaged-" + timestamp();
    std::string to;
    for (int n = 1;; ++n) {
        if (n > 1000) {
            why = "too many damaged saves moved aside already";
            return {};
        }
        to = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (!exists(to) && !has_companions(to)) break;
    }
    for (const char* companion : kCompanions) {
        if (!exists(path + companion)) continue;
        if (move_without_replacing(path + companion, to + companion, why) != Moved::yes) {
            if (why.empty()) why = "\"" + to + companion + "\" is in the way";
            why = "its " + std::string(companion + 1) + " file could not be moved (" + why + ")";
            return {};
        }
    }
    if (exists(path)) {
        Moved m = move_without_replacing(path, to, why);
        if (m == Moved::taken) why = "\"" + to + "\" is in the way";
        if (m != Moved::yes) return {};
    }
    return to;
}

// ---- one copy of the game per save -------------------------------------------------------------

// The lock on "<save>.lock": taken, held by another copy, or not possible here (a folder that
// cannot be written holds no lock file, and nothing can write a save there either).
struct SaveLock {
    enum State { held, busy, unavailable } state = unavailable;
    int fd = -1;
};

SaveLock take_lock(const std::string& path) {
    const std::string name = path + ".lock";
    SaveLock lock;
    lock.fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lock.fd < 0) lock.fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lock.fd < 0) return lock;
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) == 0) {
        lock.state = SaveLock::held;
        return lock;
    }
    lock.state = errno == EWOULDBLOCK ? SaveLock::busy : SaveLock::unavailable;
    ::close(lock.fd);
    lock.fd = -1;
    return lock;
}

// The store the game gets for a save: the store itself, the lock it holds for the run, and the
// reason its progress does not reach the file, if it does not.
class OwnedSave final : public Storage {
public:
    OwnedSave(std::unique_ptr<Storage> inner, int lock_fd, std::string problem,
              std::optional<SetAside> set_aside = std::nullopt)
        : inner_(std::move(inner)),
          lock_fd_(lock_fd),
          problem_(std::move(problem)),
          set_aside_(std::move(set_aside)) {}
    ~OwnedSave() override {
        inner_.reset();  // the file is closed before another copy may take it
        if (lock_fd_ >= 0) ::close(lock_fd_);
    }
    void set_int(const std::string& key, int32_t value) override { inner_->set_int(key, value); }
    int32_t get_int(const std::string& key) override { return inner_->get_int(key); }
    void set_text(const std::string& key, const std::string& value) override { inner_->set_text(key, value); }
    std::string get_text(const std::string& key) override { return inner_->get_text(key); }
    void delete_key(const std::string& key) override { inner_->delete_key(key); }
    void delete_all() override { inner_->delete_all(); }
    std::optional<Value> lookup(const std::string& key) override { return inner_->lookup(key); }
    std::string problem() const override { return problem_.empty() ? inner_->problem() : problem_; }
    std::optional<SetAside> set_aside() const override { return set_aside_; }

private:
    std::unique_ptr<Storage> inner_;
    int lock_fd_;
    std::string problem_;
    std::optional<SetAside> set_aside_;
};

// The values of a save another copy owns, read without touching its files: through a read-only
// connection when its -wal and -shm are there (a reader uses them as they are and removes
// neither), from a copy in memory when there is no -wal, and not at all otherwise (the other
// copy is between creating the two).
bool read_owned_elsewhere(const std::string& path, MemoryStorage& into) {
    sqlite3* db = nullptr;
    std::string why;
    if (!exists(path)) return false;
    if (exists(path + "-wal") && exists(path + "-shm")) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, kBusyMilliseconds);
    } else if (!exists(path + "-wal")) {
        db = open_copy(path, why);
        if (!db) return false;
    } else {
        return false;
    }
    bool kept = copy_values(db, into);
    sqlite3_close(db);
    return kept;
}

// ---- opening for writing ----------------------------------------------------------------------

// What one opening decided: the store, and why its progress does not reach the file, if it does not.
struct Opened {
    Opened(std::unique_ptr<Storage> s, std::string p) : store(std::move(s)), problem(std::move(p)) {}
    std::unique_ptr<Storage> store;
    std::string problem;
    std::optional<SetAside> set_aside;
};

// The file's values, for a run that cannot write them back: through `db` when it reads them,
// else from a copy in memory (a read-only folder, where a WAL database cannot open its -shm).
bool keep_values(sqlite3* db, const std::string& path, MemoryStorage& into) {
    if (db && copy_values(db, into)) return true;
    into.delete_all();
    if (exists(path + "-wal")) return false;
    std::string why;
    sqlite3* copy = open_copy(path, why);
    bool kept = copy && copy_values(copy, into);
    sqlite3_close(copy);
    return kept;
}

// Opens `path` for writing; `marked` when it is already a save of this format.
Opened open_file(const std::string& path, Log& log, SaveOpening& report, bool marked,
                 const std::string& note) {
    const std::string quoted = "\"" + path + "\"";
    auto say = [&](const std::string& line) {
        report.message = note.empty() ? line : note + "; " + line;
        log.warn(report.message);
    };
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        say("the saved game " + quoted + " could not be opened (" +
            std::string(db ? sqlite3_errmsg(db) : "out of memory") + ")" + kMemoryOnly);
        sqlite3_close(db);
        return {std::make_unique<MemoryStorage>(), "the save could not be opened"};
    }
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    auto read_only = [&](const std::string& why) -> Opened {
        auto memory = std::make_unique<MemoryStorage>();
        bool kept = keep_values(db, path, *memory);
        sqlite3_close(db);
        say("the saved game " + quoted + " cannot be written (" + why + ")" + kMemoryOnly +
            (kept ? ", starting from what the file holds" : ""));
        return {std::move(memory), "the save cannot be written"};
    };
    if (sqlite3_db_readonly(db, "main") == 1) return read_only("the file is read-only");

    // WAL with synchronous=FULL: each commit is on disk before the call that made it returns.
    // A new or unversioned save gets its table and format in one transaction, which also proves
    // before play starts that the file takes changes; a first run cut off here leaves a file
    // without tables, which reads as new. (A save that stops taking changes later is handled by
    // the store itself.)
    const std::string mark =
        "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
        "kind INTEGER NOT NULL, ivalue INTEGER, tvalue TEXT); PRAGMA application_id = " +
        std::to_string(kSaveApplicationId) + "; PRAGMA user_version = " + std::to_string(kSaveFormatVersion) +
        "; COMMIT";
    if (!exec(db, "PRAGMA journal_mode=WAL") || !exec(db, "PRAGMA synchronous=FULL") ||
        (!marked && !exec(db, mark.c_str()))) {
        std::string why = sqlite3_errmsg(db);
        exec(db, "ROLLBACK");
        // A folder that cannot be written: the WAL cannot make its files there.
        const fs::path folder =
            fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
        if (::access(folder.c_str(), W_OK) != 0) why = "its folder cannot be written";
        return read_only(why);
    }
    auto store = std::make_unique<SqliteStorage>(db, log, path);  // owns db from here on
    if (!store->ready()) {
        // The table is there, but not in the shape this version writes (its key is no longer
        // unique, a column is missing): it is left as it is.
        auto memory = std::make_unique<MemoryStorage>();
        store.reset();
        say("the saved game " + quoted +
            " has its table of values in a shape this version of Riftline does not write; it is left as "
            "it is" +
            kMemoryOnly);
        return {std::move(memory), "the save file has the wrong shape"};
    }
    if (!note.empty()) {
        report.message = note;
        log.warn(note);
    }
    report.on_disk = true;
    return {std::move(store), ""};
}

// SQLite reads a name beginning "file:" as a URI (Debian's build takes them by default), which
// could open any file with any options: such a name is made to mean the plain file of that name.
std::string plain_path(const std::string& path) {
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

Opened open_owned(const std::string& path, Log& log, SaveOpening& report,
                  const std::function<void(const char*)>& at_stage) {
    const std::string quoted = "\"" + path + "\"";
    auto in_memory = [&](const std::string& line, std::string problem) -> Opened {
        report.message = line + kMemoryOnly;
        log.warn(report.message);
        return {std::make_unique<MemoryStorage>(), std::move(problem)};
    };

    // Companions without their file: a crash while a damaged save was moved aside, or files left
    // by a save removed by hand. A new save must not start by reading them.
    std::string note;
    std::optional<SetAside> aside;
    auto told = [&](Opened opened) {
        if (opened.problem.empty()) opened.set_aside = aside;
        return opened;
    };
    if (!exists(path) && has_companions(path)) {
        std::string why;
        std::string moved = move_aside(path, why);
        if (moved.empty())
            return in_memory(
                "the saved game " + quoted + " has files of an earlier save beside it (" + why + ")",
                "files of an earlier save are in the way");
        note = "files of an earlier save were left beside " + quoted +
               " without it; they were moved aside to \"" + moved +
               "\"-wal/-shm/-journal and a new save starts";
        report.moved_to = moved;
        for (const char* companion : kCompanions)
            if (exists(moved + companion)) {
                aside = SetAside{SetAside::leftovers, moved + companion};
                break;
            }
    }

    const Inspection seen = inspect(path);
    if (at_stage) at_stage("looked");
    const std::string left = "; it is left as it is";
    switch (seen.found) {
        case Found::nothing:
        case Found::empty:
        case Found::current:
        case Found::unversioned:
            return told(open_file(path, log, report, seen.found == Found::current, note));
        case Found::damaged: {
            std::string why;
            std::string moved = move_aside(path, why);
            if (moved.empty())
                return in_memory("the saved game " + quoted + " is damaged (" + seen.why +
                                     ") and could not be moved aside (" + why + ")",
                                 "the save is damaged");
            report.moved_to = moved;
            aside = SetAside{SetAside::damaged, moved};
            return told(open_file(path, log, report, false,
                                  "the saved game " + quoted + " is damaged (" + seen.why +
                                      "); it was moved aside to \"" + moved +
                                      "\" and a new save starts from the beginning"));
        }
        case Found::newer:
            return in_memory("the saved game " + quoted +
                                 " was written by a newer version of Riftline (save format " +
                                 std::to_string(seen.version) + "; this version reads format " +
                                 std::to_string(kSaveFormatVersion) + ")" + left,
                             "the save is from a newer version of Riftline");
        case Found::unknown_version:
            return in_memory("the saved game " + quoted + " has save format " + std::to_string(seen.version) +
                                 ", which no version of Riftline writes" + left,
                             "the save is not one Riftline can read");
        case Found::foreign:
            return in_memory(quoted + " is not a Riftline save (" + seen.why + ")" + left,
                             "the save file is not a Riftline save");
        case Found::unreadable:
            return in_memory("the saved game " + quoted + " cannot be read (" + seen.why + ")" + left,
                             "the save cannot be read");
        case Found::not_a_file:
            return in_memory("the saved game " + quoted + " is not a file (" + seen.why + ")" + left,
                             "the save is not a file");
    }
    return in_memory("the saved game " + quoted + " could not be opened", "the save could not be opened");
}

}  // namespace

std::unique_ptr<Storage> open_storage(const std::string& path, Log& log) {
    SaveOpening report;
    return open_storage(path, log, report, nullptr);
}

std::unique_ptr<Storage> open_storage(const std::string& path, Log& log, SaveOpening& report) {
    return open_storage(path, log, report, nullptr);
}

std::unique_ptr<Storage> open_storage(const std::string& given, Log& log, SaveOpening& report,
                                      const std::function<void(const char* stage)>& at_stage) {
    report = SaveOpening{};
    if (given == ":memory:") return std::make_unique<MemoryStorage>();
    const std::string path = plain_path(given);
    const std::string quoted = "\"" + path + "\"";
    auto in_memory = [&](const std::string& line, const std::string& problem) -> std::unique_ptr<Storage> {
        report.message = line + kMemoryOnly;
        log.warn(report.message);
        return std::make_unique<OwnedSave>(std::make_unique<MemoryStorage>(), -1, problem);
    };
    if (path.empty())
        return in_memory(
            "there is no folder to keep the saved game in (neither XDG_DATA_HOME nor HOME is set)",
            "there is no folder to keep the save in");

    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (!ec && !fs::is_directory(parent, ec)) ec = std::make_error_code(std::errc::not_a_directory);
        if (ec)
            return in_memory(
                "the folder of the saved game " + quoted + " cannot be made (" + ec.message() + ")",
                "the save's folder cannot be made");
    }

    SaveLock lock = take_lock(path);
    if (lock.state == SaveLock::busy) {
        // Another copy of the game plays on this save. Its files are its own: this copy reads the
        // values as they stand and keeps its progress in memory, so the two never write over each
        // other.
        auto memory = std::make_unique<MemoryStorage>();
        bool kept = read_owned_elsewhere(path, *memory);
        report.message = "the saved game " + quoted + " is in use by another copy of Riftline" + kMemoryOnly +
                         (kept ? ", starting from what the file holds" : "");
        log.warn(report.message);
        return std::make_unique<OwnedSave>(std::move(memory), -1,
                                           "another copy of Riftline is using the save");
    }
    if (at_stage) at_stage("locked");
    Opened opened = open_owned(path, log, report, at_stage);
    if (at_stage) at_stage("opened");
    return std::make_unique<OwnedSave>(std::move(opened.store), lock.fd, std::move(opened.problem),
                                       std::move(opened.set_aside));
}

}  // namespace host
