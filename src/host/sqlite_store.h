// sqlite_store.h: the saved game state in an open SQLite file, the store behind a save the game
// owns. Every change is its own transaction, committed before the call returns; statements are
// prepared once and take their keys and values as bound parameters. When the file stops taking
// changes (a full disk, another program's lock, the file gone read-only, another copy of the game
// taking the save over), the run goes on in memory from the values the file holds, and says so
// once. Reads are answered from what the store read or wrote before (see known_). How a save is
// looked at, locked and opened is storage_sqlite.cpp's.
// Depends on SQLite, the connection (sqlite_connection.h) and the snapshot's value reading.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "host/log.h"
#include "host/sqlite_connection.h"
#include "host/storage.h"

namespace host {

// The end of every message of a run that keeps its progress in memory, and of one that starts
// from the values the file holds.
inline constexpr const char* kMemoryOnly = "; this run keeps its progress in memory only";
inline constexpr const char* kFromFile = ", starting from what the file holds";

class SqliteStorage final : public Storage {
public:
    // `c` is open on a save of this format. `owned`, asked before every change, says whether this
    // copy still owns the save.
    SqliteStorage(std::unique_ptr<SqliteConnection> c, Log& log, std::string path,
                  std::function<bool()> owned);
    // False when a statement could not be prepared: the file holds a table of another shape.
    bool ready() const { return set_ && get_ && del_ && clear_; }
    ~SqliteStorage() override;

    void set_int(const std::string& key, int32_t value) override;
    int32_t get_int(const std::string& key) override;
    void set_text(const std::string& key, const std::string& value) override;
    std::string get_text(const std::string& key) override;
    void delete_key(const std::string& key) override;
    void delete_all() override;
    std::optional<Value> lookup(const std::string& key) override;
    std::string problem() const override { return problem_; }
    std::optional<Values> all_values() override;
    // One transaction: the save holds either every old value or every new one.
    void replace_all(const Values& values) override;

private:
    void know(const std::string& key, std::optional<Value> value) { known_[key] = std::move(value); }
    void prepare(sqlite3_stmt*& s, const char* sql);
    bool writable();
    bool run(sqlite3_stmt* s, const char* what, bool alone = true);
    void to_memory(const char* problem, const std::string& line);

    std::unique_ptr<SqliteConnection> c_;
    Log* log_;
    std::string path_;
    std::function<bool()> owned_;
    sqlite3_stmt *set_ = nullptr, *get_ = nullptr, *del_ = nullptr, *clear_ = nullptr;
    std::string problem_;
    std::unique_ptr<MemoryStorage> memory_;  // set once the file stopped taking changes
    // What the file holds under each key read or changed so far (absent keys too), and whether
    // that is every key (after the whole save was cleared or replaced). While this copy writes the
    // save nothing else does (it holds the save's lock and looks before every change), so these
    // answer reads as the file would: a read transaction costs a slow phone's browser a fraction
    // of a millisecond, and the game reads many values a frame (a stage map reads every Guardian's
    // level for each of its six rosters). Once the run goes on in memory, memory_ answers.
    std::unordered_map<std::string, std::optional<Value>> known_;
    bool all_known_ = false;
};

}  // namespace host
