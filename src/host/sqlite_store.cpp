// sqlite_store.cpp: WAL with synchronous=FULL (set when the file is opened) makes each change's
// transaction reach the disk before the call returns, so a crash or a power loss leaves either the
// old value or the new one, never half a save; the connection has the game's limits
// (sqlite_connection.h), so no save can hang a change.
#include "host/sqlite_store.h"

#include "host/sqlite_snapshot.h"

namespace host {

namespace {

void bind_key(sqlite3_stmt* s, const std::string& key) {
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteStorage::SqliteStorage(std::unique_ptr<SqliteConnection> c, Log& log, std::string path,
                             std::function<bool()> owned)
    : c_(std::move(c)), log_(&log), path_(std::move(path)), owned_(std::move(owned)) {
    prepare(set_,
            "INSERT INTO prefs(key, kind, ivalue, tvalue) VALUES(?1, ?2, ?3, ?4) "
            "ON CONFLICT(key) DO UPDATE SET kind = ?2, ivalue = ?3, tvalue = ?4");
    prepare(get_, "SELECT kind, ivalue, tvalue FROM prefs WHERE key = ?1");
    prepare(del_, "DELETE FROM prefs WHERE key = ?1");
    prepare(clear_, "DELETE FROM prefs");
}

SqliteStorage::~SqliteStorage() {
    for (sqlite3_stmt* s : {set_, get_, del_, clear_}) sqlite3_finalize(s);
}

void SqliteStorage::set_int(const std::string& key, int32_t value) {
    if (writable()) {
        bind_key(set_, key);
        sqlite3_bind_int(set_, 2, 0);
        sqlite3_bind_int(set_, 3, value);
        sqlite3_bind_null(set_, 4);
        if (run(set_, "save")) return know(key, value);
    }
    memory_->set_int(key, value);
}

int32_t SqliteStorage::get_int(const std::string& key) {
    auto v = lookup(key);
    const int32_t* i = v ? std::get_if<int32_t>(&*v) : nullptr;
    return i ? *i : 0;
}

void SqliteStorage::set_text(const std::string& key, const std::string& value) {
    if (writable()) {
        bind_key(set_, key);
        sqlite3_bind_int(set_, 2, 1);
        sqlite3_bind_null(set_, 3);
        sqlite3_bind_text(set_, 4, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        if (run(set_, "save")) return know(key, value);
    }
    memory_->set_text(key, value);
}

std::string SqliteStorage::get_text(const std::string& key) {
    auto v = lookup(key);
    const std::string* t = v ? std::get_if<std::string>(&*v) : nullptr;
    return t ? *t : std::string();
}

void SqliteStorage::delete_key(const std::string& key) {
    if (writable()) {
        bind_key(del_, key);
        if (run(del_, "delete")) return know(key, std::nullopt);
    }
    memory_->delete_key(key);
}

void SqliteStorage::delete_all() {
    if (writable()) {
        sqlite3_reset(clear_);
        if (run(clear_, "clear")) {
            known_.clear();
            all_known_ = true;
            return;
        }
    }
    memory_->delete_all();
}

std::optional<Storage::Value> SqliteStorage::lookup(const std::string& key) {
    if (memory_) return memory_->lookup(key);
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    if (all_known_) return std::nullopt;
    bind_key(get_, key);
    std::optional<Value> out;
    int rc = c_->step(get_);
    if (rc == SQLITE_ROW) {
        bool damaged = false;
        out = row_value(get_, 0, damaged);
        if (damaged)
            log_->warn_once("save-value", "the saved game \"" + path_ + "\" holds a damaged value under \"" +
                                              key + "\" (not a whole number); it reads as absent");
    } else if (rc != SQLITE_DONE) {
        log_->warn_once("save-read", "could not read the saved game \"" + path_ + "\" (" + c_->message() +
                                         "); a value reads as absent");
        sqlite3_reset(get_);
        return out;  // not known: the next look tries the file again
    }
    sqlite3_reset(get_);
    known_.emplace(key, out);
    return out;
}

std::optional<Storage::Values> SqliteStorage::all_values() {
    if (memory_) return memory_->all_values();
    MemoryStorage copy;
    if (!copy_values(*c_, copy)) return std::nullopt;
    return copy.all_values();
}

void SqliteStorage::replace_all(const Values& values) {
    if (!writable() || !c_->exec("BEGIN IMMEDIATE")) {
        if (!memory_)
            to_memory("the save stopped taking changes", "could not replace the values of the saved game \"" +
                                                             path_ + "\" (" + c_->message() + ")");
        memory_->replace_all(values);
        return;
    }
    bool done = run(clear_, "clear", false);
    for (auto it = values.begin(); done && it != values.end(); ++it) {
        bind_key(set_, it->first);
        if (const int32_t* i = std::get_if<int32_t>(&it->second)) {
            sqlite3_bind_int(set_, 2, 0);
            sqlite3_bind_int(set_, 3, *i);
            sqlite3_bind_null(set_, 4);
        } else {
            const std::string& t = std::get<std::string>(it->second);
            sqlite3_bind_int(set_, 2, 1);
            sqlite3_bind_null(set_, 3);
            sqlite3_bind_text(set_, 4, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        done = run(set_, "save", false);
    }
    if (done && c_->exec("COMMIT")) {
        known_ = {values.begin(), values.end()};
        all_known_ = true;
        return;
    }
    const std::string why = c_->message();
    c_->exec("ROLLBACK");
    to_memory("the save stopped taking changes",
              "could not replace the values of the saved game \"" + path_ + "\" (" + why + ")");
    memory_->replace_all(values);
}

void SqliteStorage::prepare(sqlite3_stmt*& s, const char* sql) {
    c_->prepare(sql, &s);
}

// Whether a change may go to the file: not once the run went on in memory, nor once another
// copy of the game took the save over (its lock file was removed or replaced under this one).
bool SqliteStorage::writable() {
    if (memory_) return false;
    if (!owned_ || owned_()) return true;
    to_memory("another copy of Riftline took the save over",
              "the lock file \"" + path_ + ".lock\" of the saved game \"" + path_ +
                  "\" was removed or replaced while the game ran, and another copy of Riftline holds the "
                  "new one");
    return false;
}

// Runs one change. When the file will not take it (disk full, a lock held too long, the file
// gone read-only), the run goes on in memory from the values the file holds, so that what the
// game sets is still what it reads back; the player is told once.
// `alone`: false inside a transaction of several changes, which its caller ends.
bool SqliteStorage::run(sqlite3_stmt* s, const char* what, bool alone) {
    int rc = c_->step(s);
    sqlite3_reset(s);
    if (rc == SQLITE_DONE) return true;
    if (!alone) return false;
    const std::string why = c_->message();
    const char* problem = "the save stopped taking changes";
    switch (rc & 0xFF) {
        case SQLITE_FULL:
            problem = "the disk is full";
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            problem = "another program holds the save";
            break;
        case SQLITE_READONLY:
            problem = "the save became read-only";
            break;
        default:
            break;
    }
    to_memory(problem, "could not " + std::string(what) + " the saved game \"" + path_ + "\" (" + why + ")");
    return false;
}

void SqliteStorage::to_memory(const char* problem, const std::string& line) {
    problem_ = problem;
    memory_ = std::make_unique<MemoryStorage>();
    bool kept = copy_values(*c_, *memory_);
    log_->warn(line + kMemoryOnly + (kept ? kFromFile : ""));
}

}  // namespace host
