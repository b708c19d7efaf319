// storage_sqlite.cpp: the saved game state in one SQLite file.
// Every change is its own transaction, committed before the call returns (WAL with
// synchronous=FULL), so a crash or a power loss leaves either the old value or the new one, never
// half a save. Statements are prepared once and take their keys and values as bound parameters.
//
// Before the file is opened for writing it is looked at through a read-only connection, so that a
// file the game will not use (a newer format, another program's database) is never written to,
// and a damaged one is recognised and moved aside instead of being patched over.
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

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

// Every saved value of the file, copied into `into`. False when the file could not be read.
bool copy_values(sqlite3* db, MemoryStorage& into) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, tvalue FROM prefs", -1, &s, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto text = [&](int column) {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
        };
        std::string key = text(0);
        if (sqlite3_column_int(s, 1) == 0)
            into.set_int(key, static_cast<int32_t>(sqlite3_column_int(s, 2)));
        else
            into.set_text(key, text(3));
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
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
            if (sqlite3_column_int(get_, 0) == 0) {
                out = static_cast<int32_t>(sqlite3_column_int(get_, 1));
            } else {
                auto* p = reinterpret_cast<const char*>(sqlite3_column_text(get_, 2));
                out = std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(get_, 2)));
            }
        } else if (rc != SQLITE_DONE) {
            log_->warn_once("save-read", "could not read the saved game \"" + path_ + "\" (" +
                                             sqlite3_errmsg(db_) + "); a value reads as absent");
        }
        sqlite3_reset(get_);
        return out;
    }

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

    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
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

    // A read-only look at a WAL database creates its -wal and -shm when they are missing; those
    // are removed again, so a file that is refused stays as it was found.
    const bool had_wal = exists(path + "-wal"), had_shm = exists(path + "-shm");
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
    if (!had_wal) fs::remove(path + "-wal", ec);
    if (!had_shm) fs::remove(path + "-shm", ec);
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

// Moves the damaged save and its companions (-wal, -shm, and a rollback -journal left by a crash)
// aside under a name no earlier move used. Returns the new name, or empty with `why`. A companion
// left behind would be read into the new save, so failing to move one fails the whole move.
std::string move_aside(const std::string& path, std::string& why) {
    const std::string stem = path + ".damaged-" + timestamp();
    std::string to;
    for (int n = 1;; ++n) {
        if (n > 1000) {
            why = "too many damaged saves moved aside already";
            return {};
        }
        to = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (exists(to + "-wal") || exists(to + "-shm") || exists(to + "-journal")) continue;
        Moved m = move_without_replacing(path, to, why);
        if (m == Moved::yes) break;
        if (m == Moved::failed) return {};
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        if (!exists(path + companion)) continue;
        if (move_without_replacing(path + companion, to + companion, why) != Moved::yes) {
            if (why.empty()) why = "\"" + to + companion + "\" is in the way";
            why = "its " + std::string(companion + 1) + " file could not be moved (" + why + ")";
            return {};
        }
    }
    return to;
}

// ---- opening for writing ----------------------------------------------------------------------

// Opens `path` for writing; `marked` when it is already a save of this format.
std::unique_ptr<Storage> open_file(const std::string& path, Log& log, SaveOpening& report, bool marked,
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
        return std::make_unique<MemoryStorage>();
    }
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    // The file's values, for a run that cannot write them back.
    auto read_only = [&](const std::string& why) -> std::unique_ptr<Storage> {
        auto memory = std::make_unique<MemoryStorage>();
        bool kept = copy_values(db, *memory);
        sqlite3_close(db);
        say("the saved game " + quoted + " cannot be written (" + why + ")" + kMemoryOnly +
            (kept ? ", starting from what the file holds" : ""));
        return memory;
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
        return read_only(why);
    }
    auto store = std::make_unique<SqliteStorage>(db, log, path);  // owns db from here on
    if (!store->ready()) {
        say("the saved game " + quoted + " could not be opened (" + store->error() + ")" + kMemoryOnly);
        return std::make_unique<MemoryStorage>();
    }
    if (!note.empty()) {
        report.message = note;
        log.warn(note);
    }
    report.on_disk = true;
    return store;
}

}  // namespace

std::unique_ptr<Storage> open_storage(const std::string& path, Log& log) {
    SaveOpening report;
    return open_storage(path, log, report);
}

std::unique_ptr<Storage> open_storage(const std::string& path, Log& log, SaveOpening& report) {
    report = SaveOpening{};
    if (path == ":memory:") return std::make_unique<MemoryStorage>();
    const std::string quoted = "\"" + path + "\"";
    auto in_memory = [&](const std::string& line) -> std::unique_ptr<Storage> {
        report.message = line + kMemoryOnly;
        log.warn(report.message);
        return std::make_unique<MemoryStorage>();
    };

    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (!ec && !fs::is_directory(parent, ec)) ec = std::make_error_code(std::errc::not_a_directory);
        if (ec)
            return in_memory("the folder of the saved game " + quoted + " cannot be made (" + ec.message() +
                             ")");
    }

    const Inspection seen = inspect(path);
    const std::string left = "; it is left as it is";
    switch (seen.found) {
        case Found::nothing:
        case Found::empty:
        case Found::current:
        case Found::unversioned:
            return open_file(path, log, report, seen.found == Found::current, "");
        case Found::damaged: {
            std::string why;
            std::string moved = move_aside(path, why);
            if (moved.empty())
                return in_memory("the saved game " + quoted + " is damaged (" + seen.why +
                                 ") and could not be moved aside (" + why + ")");
            report.moved_to = moved;
            return open_file(path, log, report, false,
                             "the saved game " + quoted + " is damaged (" + seen.why +
                                 "); it was moved aside to \"" + moved +
                                 "\" and a new save starts from the beginning");
        }
        case Found::newer:
            return in_memory("the saved game " + quoted +
                             " was written by a newer version of Riftline (save format " +
                             std::to_string(seen.version) + "; this version reads format " +
                             std::to_string(kSaveFormatVersion) + ")" + left);
        case Found::unknown_version:
            return in_memory("the saved game " + quoted + " has save format " + std::to_string(seen.version) +
                             ", which no version of Riftline writes" + left);
        case Found::foreign:
            return in_memory(quoted + " is not a Riftline save (" + seen.why + ")" + left);
        case Found::unreadable:
            return in_memory("the saved game " + quoted + " cannot be read (" + seen.why + ")" + left);
        case Found::not_a_file:
            return in_memory("the saved game " + quoted + " is not a file (" + seen.why + ")" + left);
    }
    return in_memory("the saved game " + quoted + " could not be opened");
}

}  // namespace host
