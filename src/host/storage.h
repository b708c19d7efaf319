// storage.h: the saved game state's key-value store: 32-bit integers and texts under text keys.
// The six operations never fail toward the game. SqliteStorage writes through on every change,
// each in its own transaction committed before the call returns; MemoryStorage serves tests,
// `--save :memory:` and every run whose save cannot be used.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace host {

class Log;

// A save found at the start that could not be played as it was, moved aside whole (its bytes
// kept) so that a new one could begin. The player is told why and where the old one is.
struct SetAside {
    enum Why {
        damaged,    // not a database, cut off, or failing the full check
        strange,    // holding things the game never puts in a save (a trigger, a view, a table)
        leftovers,  // files of an earlier save found without the save itself
    } why = damaged;
    std::string kept_at;  // the path the save (or its first file) was moved to
};

class Storage {
public:
    using Value = std::variant<int32_t, std::string>;
    using Values = std::map<std::string, Value>;
    virtual ~Storage() = default;
    virtual void set_int(const std::string& key, int32_t value) = 0;
    virtual int32_t get_int(const std::string& key) = 0;  // 0 when absent
    virtual void set_text(const std::string& key, const std::string& value) = 0;
    virtual std::string get_text(const std::string& key) = 0;  // empty when absent
    virtual void delete_key(const std::string& key) = 0;
    virtual void delete_all() = 0;
    // Not for the game, which never asks: the harness and tests tell absent from default.
    virtual std::optional<Value> lookup(const std::string& key) = 0;
    // Why the run's progress is not reaching the save, in a few plain words for the player ("the
    // save is in use by another copy of Riftline"), or empty while it is (and for `:memory:`, which
    // was asked for). It can start mid-run, when the file stops taking changes.
    virtual std::string problem() const { return {}; }
    // Set by what tells the player of problem() in full (the notice on screen), so that the full
    // notice comes once a run and a small marker stays while the problem lasts.
    bool problem_told = false;
    // The save moved aside at the start of this run, if one was: the new save works, but the
    // player meets a new game and is told why, once (set_aside_told).
    virtual std::optional<SetAside> set_aside() const { return std::nullopt; }
    bool set_aside_told = false;

    // Not for the game's rules either: for a save the player carries (export and import).
    // Every value the store holds, or nothing when it cannot tell them.
    virtual std::optional<Values> all_values() { return std::nullopt; }
    // Replaces every value with `values`, all at once where the store can (a save file takes them
    // in one transaction): afterwards exactly `values` are there.
    virtual void replace_all(const Values& values);
    // The player's Export save: a copy of the save written where this platform keeps the player's
    // copies; returns where, or empty with `why`.
    virtual std::string export_copy(std::string& why);
    // The player's Import save: the save file the player picked (`from` names it, also when it is
    // not there) taken in place of this one's values, the save before kept as `kept`. False with
    // `why`, nothing changed.
    virtual bool import_copy(std::string& from, std::string& kept, std::string& why);
};

class MemoryStorage final : public Storage {
public:
    void set_int(const std::string& key, int32_t value) override { values_[key] = value; }
    int32_t get_int(const std::string& key) override;
    void set_text(const std::string& key, const std::string& value) override { values_[key] = value; }
    std::string get_text(const std::string& key) override;
    void delete_key(const std::string& key) override { values_.erase(key); }
    void delete_all() override { values_.clear(); }
    std::optional<Value> lookup(const std::string& key) override;
    std::optional<Values> all_values() override { return values_; }
    void replace_all(const Values& values) override { values_ = values; }

private:
    Values values_;
};

// How opening the save went, beyond the one line it writes on the log.
struct SaveOpening {
    bool on_disk = false;  // true: changes go to the file; false: this run keeps them in memory
    std::string message;   // the line reported on the log, empty when all went well
    std::string moved_to;  // where a damaged file was moved aside, or empty
};

// Opens the save at `path` (":memory:" for none, which was asked for; empty when there is no
// folder to keep a save in, which is a problem the player is told of) and never fails toward the
// game:
// - one copy of the game owns a save at a time: it holds an OS lock on "<name>.lock" beside the
//   save for as long as the store lives, and looks before each change that the lock file at that
//   name is still its own; a second copy is told so, reads the values from a copy in memory
//   without writing, making or locking any of the first one's files, and keeps its own progress in
//   memory; a lock file that is a link, or anything but a plain file, is refused the same way;
// - `path` is always a plain file name ("file:..." names a file of that name, never a URI); a
//   path that is a link means the file it names, and a link to nothing is left alone;
// - the save is looked at on a copy in memory before it is opened: a missing file is created
//   with the current layout; a save of the current layout without a format version (from before
//   the version was recorded) opens with its values and is marked;
// - a damaged file (not a database, truncated, corrupt, failing SQLite's full integrity check),
//   or one holding what the game never puts in a save (a trigger, a view, another table or
//   index), is reported, moved aside beside the save as "<name>.damaged-YYYYMMDD-HHMMSS" (its
//   -wal, -shm or -journal first, then the file), and a new save starts (set_aside() says so);
//   companions left without their file (a crash during such a move) are moved aside too;
// - a -wal or -journal that is not the save's own (applied, it would leave another database,
//   other marks, or damage) is moved aside as "<name>.stray-YYYYMMDD-HHMMSS-wal" and never applied;
// - a save of a newer or unknown format, another program's database, a file that cannot be read
//   or a folder that cannot be made is reported and left as it is, and the game goes on with an
//   in-memory store (from the save's values when they can be read); so does a save that can be
//   read but not written (a read-only folder, a full disk).
// Every problem is one line on `log`. Defined in storage_sqlite.cpp.
std::unique_ptr<Storage> open_storage(const std::string& path, Log& log);
std::unique_ptr<Storage> open_storage(const std::string& path, Log& log, SaveOpening& report);
// For tests that force the timing of two copies: `at_stage` is called at each step of the opening
// ("locked", "looked", "opened").
std::unique_ptr<Storage> open_storage(const std::string& path, Log& log, SaveOpening& report,
                                      const std::function<void(const char* stage)>& at_stage);

// The save file's format, kept in the SQLite header: `PRAGMA application_id` marks the file as a
// Riftline save and `PRAGMA user_version` numbers its layout.
inline constexpr int32_t kSaveApplicationId = 0x52464C4E;  // "RFLN"
inline constexpr int32_t kSaveFormatVersion = 1;

}  // namespace host
