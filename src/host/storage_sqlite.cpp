// storage_sqlite.cpp: the saved game state in one SQLite file.
// Every change is its own transaction, committed before the call returns, so a crash or a power
// loss leaves either the old value or the new one, never half a save. Statements are prepared once
// and take their keys and values as bound parameters.
#include <sqlite3.h>

#include <filesystem>

#include "host/log.h"
#include "host/storage.h"

namespace host {

namespace {

class SqliteStorage final : public Storage {
public:
    SqliteStorage(sqlite3* db, Log& log) : db_(db), log_(&log) {
        prepare(set_, "INSERT INTO prefs(key, kind, ivalue, tvalue) VALUES(?1, ?2, ?3, ?4) "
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
        bind_key(set_, key);
        sqlite3_bind_int(set_, 2, 0);
        sqlite3_bind_int(set_, 3, value);
        sqlite3_bind_null(set_, 4);
        run(set_, "save");
    }
    int32_t get_int(const std::string& key) override {
        auto v = lookup(key);
        const int32_t* i = v ? std::get_if<int32_t>(&*v) : nullptr;
        return i ? *i : 0;
    }
    void set_text(const std::string& key, const std::string& value) override {
        bind_key(set_, key);
        sqlite3_bind_int(set_, 2, 1);
        sqlite3_bind_null(set_, 3);
        sqlite3_bind_text(set_, 4, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        run(set_, "save");
    }
    std::string get_text(const std::string& key) override {
        auto v = lookup(key);
        const std::string* t = v ? std::get_if<std::string>(&*v) : nullptr;
        return t ? *t : std::string();
    }
    void delete_key(const std::string& key) override {
        bind_key(del_, key);
        run(del_, "delete");
    }
    void delete_all() override { run(clear_, "clear"); }

    std::optional<Value> lookup(const std::string& key) override {
        bind_key(get_, key);
        std::optional<Value> out;
        if (sqlite3_step(get_) == SQLITE_ROW) {
            if (sqlite3_column_int(get_, 0) == 0) {
                out = static_cast<int32_t>(sqlite3_column_int(get_, 1));
            } else {
                auto* p = reinterpret_cast<const char*>(sqlite3_column_text(get_, 2));
                out = std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(get_, 2)));
            }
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
    void run(sqlite3_stmt* s, const char* what) {
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE)
            log_->warn_once(std::string("save-") + what, std::string("could not ") + what +
                                                              " the saved game: " + sqlite3_errmsg(db_));
        sqlite3_reset(s);
    }
    sqlite3* db_;
    Log* log_;
    sqlite3_stmt *set_ = nullptr, *get_ = nullptr, *del_ = nullptr, *clear_ = nullptr;
    std::string error_;
};

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

std::unique_ptr<Storage> open_storage(const std::string& path, Log& log) {
    if (path == ":memory:") return std::make_unique<MemoryStorage>();
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // WAL with synchronous=FULL: each committed change is on disk before the call returns.
    bool ok = rc == SQLITE_OK && exec(db, "PRAGMA journal_mode=WAL") && exec(db, "PRAGMA synchronous=FULL") &&
              exec(db,
                   "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                   "ivalue INTEGER, tvalue TEXT)");
    auto fall_back = [&](const std::string& why) -> std::unique_ptr<Storage> {
        log.warn("the saved game \"" + path + "\" could not be opened (" + why +
                 "); this run keeps its progress in memory only");
        return std::make_unique<MemoryStorage>();
    };
    if (!ok) {
        std::string why = db ? sqlite3_errmsg(db) : "no memory";
        sqlite3_close(db);
        return fall_back(why);
    }
    auto store = std::make_unique<SqliteStorage>(db, log);  // owns db from here on
    if (!store->ready()) return fall_back("unexpected table layout: " + store->error());
    return store;
}

}  // namespace host
