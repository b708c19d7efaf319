// storage_sqlite.cpp: opening the saved game state's SQLite file, and what each opening decides.
// The store itself, a transaction a change, is sqlite_store.h's.
//
// One copy of the game owns a save: before anything else it takes an OS lock on "<save>.lock"
// (storage_files.h), held until the store goes, and looked at again before every change. SQLite's
// own locks keep two writers from tearing a page, but not two copies from each starting a run on
// the same save; and the look below must never meet files another copy is still creating.
//
// Before the file is opened for writing it is looked at on a copy in memory
// (sqlite_inspection.h): a file the game will not use is never written to, a damaged one is moved
// aside instead of being patched over, and a -wal or -journal that is not the save's own is moved
// aside before SQLite could apply it. Any run that cannot write the save (another copy owns it, a
// full disk, a read-only folder, a newer format) starts from the save's values, read from a copy
// in memory without touching its files.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/log.h"
#include "host/sqlite_inspection.h"
#include "host/sqlite_store.h"
#include "host/sqlite_transfer.h"
#include "host/storage.h"
#include "host/storage_files.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// How long a change waits for another connection's write lock (another program on the same
// save) before it counts as failed.
constexpr int kBusyMilliseconds = 250;

// The store the game gets for a save: the store itself, the lock it holds for the run, and the
// reason its progress does not reach the file, if it does not.
class OwnedSave final : public Storage {
public:
    OwnedSave(std::string path, std::unique_ptr<Storage> inner, std::unique_ptr<SaveLock> lock,
              std::string problem, std::optional<SetAside> set_aside = std::nullopt)
        : path_(std::move(path)),
          inner_(std::move(inner)),
          lock_(std::move(lock)),
          problem_(std::move(problem)),
          set_aside_(std::move(set_aside)) {}
    ~OwnedSave() override {
        inner_.reset();  // the file is closed before another copy may take it
        lock_.reset();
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
    std::optional<Values> all_values() override { return inner_->all_values(); }
    void replace_all(const Values& values) override { inner_->replace_all(values); }

    // On the desktop the player's copies are kept beside the save: an export is a new file
    // there, and an import reads the one the player puts there under a name of its own.
    std::string export_copy(std::string& why) override {
        const std::optional<Values> values = all_values();
        if (!values) {
            why = "the save's values cannot be read";
            return {};
        }
        const std::string stem = folder() + "riftline-export-" + file_timestamp();
        for (int n = 1; n <= 100; ++n) {
            // Appended piece by piece: g++ 12 at -O3 takes `"-" + std::to_string(n)` here for an
            // overlapping copy (a false -Wrestrict).
            std::string to = stem;
            if (n > 1) to.append("-").append(std::to_string(n));
            to.append(".save");
            if (exists(to)) continue;
            return write_save_copy(*values, to, why) ? to : std::string();
        }
        why = "too many copies made already";
        return {};
    }
    bool import_copy(std::string& from, std::string& kept, std::string& why) override {
        from = folder() + "riftline-import.save";
        return import_save_file(*this, path_, from, kept, why);
    }

private:
    std::string folder() const {
        const fs::path parent = fs::path(path_).parent_path();
        return parent.empty() ? std::string() : parent.string() + "/";
    }
    std::string path_;
    std::unique_ptr<Storage> inner_;
    std::unique_ptr<SaveLock> lock_;
    std::string problem_;
    std::optional<SetAside> set_aside_;
};

// ---- opening for writing ----------------------------------------------------------------------

// What one opening decided: the store, why its progress does not reach the file (if it does not),
// and the save moved aside to begin it (if one was).
struct Opened {
    Opened(std::unique_ptr<Storage> s, std::string p) : store(std::move(s)), problem(std::move(p)) {}
    std::unique_ptr<Storage> store;
    std::string problem;
    std::optional<SetAside> set_aside;
};

// A store in memory holding `bytes`' values, if they can be read; `kept` says whether they were.
std::unique_ptr<MemoryStorage> values_in_memory(const SaveBytes& bytes, bool& kept) {
    auto memory = std::make_unique<MemoryStorage>();
    kept = copy_values(bytes, *memory);
    if (!kept) memory->delete_all();
    return memory;
}

// Why a file could not take its first change, in the player's words.
const char* cannot_write_problem(int rc, int system_error) {
    if ((rc & 0xFF) == SQLITE_FULL || system_error == ENOSPC || system_error == EDQUOT)
        return "the disk is full";
    return "the save cannot be written";
}

// Opens `path` for writing; `marked` when it is already a save of this format; `bytes` what the
// look at it read, for a run that then cannot write it.
Opened open_file(const std::string& path, Log& log, SaveOpening& report, bool marked, const std::string& note,
                 const SaveBytes& bytes, SaveLock& lock) {
    const std::string quoted = "\"" + path + "\"";
    auto say = [&](const std::string& line) {
        report.message = note.empty() ? line : note + "; " + line;
        log.warn(report.message);
    };
    auto c = std::make_unique<SqliteConnection>(
        path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
    if (!c->ok()) {
        say("the saved game " + quoted + " could not be opened (" + c->error() + ")" + kMemoryOnly);
        return {std::make_unique<MemoryStorage>(), "the save could not be opened"};
    }
    sqlite3_busy_timeout(c->db(), kBusyMilliseconds);
    // The file's values, for a run that cannot write them back, from what was read before the
    // file was opened: a full disk or a read-only folder leaves no room for SQLite's -shm, so the
    // values could not be read through the file itself.
    auto read_only = [&](const std::string& why, const char* problem) -> Opened {
        c.reset();
        bool kept = false;
        auto memory = values_in_memory(bytes, kept);
        say("the saved game " + quoted + " cannot be written (" + why + ")" + kMemoryOnly +
            (kept ? kFromFile : ""));
        return {std::move(memory), problem};
    };
    if (sqlite3_db_readonly(c->db(), "main") == 1)
        return read_only("the file is read-only", "the save cannot be written");

    // WAL with synchronous=FULL: each commit is on disk before the call that made it returns.
    // A new or unversioned save gets its table and format in one transaction, which also proves
    // before play starts that the file takes changes; a first run cut off here leaves a file
    // without tables, which reads as new. (A save that stops taking changes later is handled by
    // the store itself.)
    const std::string mark = "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS " + std::string(kPrefsTable + 13) +
                             "; PRAGMA application_id = " + std::to_string(kSaveApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(kSaveFormatVersion) + "; COMMIT";
    if (!c->exec("PRAGMA journal_mode=WAL") || !c->exec("PRAGMA synchronous=FULL") ||
        (!marked && !c->exec(mark.c_str()))) {
        std::string why = c->message();
        const int rc = sqlite3_extended_errcode(c->db()), system_error = sqlite3_system_errno(c->db());
        c->exec("ROLLBACK");
        // A folder that cannot be written: the WAL cannot make its files there.
        const fs::path folder =
            fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
        if (::access(folder.c_str(), W_OK) != 0) why = "its folder cannot be written";
        return read_only(why, cannot_write_problem(rc, system_error));
    }
    auto store =
        std::make_unique<SqliteStorage>(std::move(c), log, path, [&lock] { return lock.still_held(); });
    if (!store->ready()) {
        // The table is there, but not in the shape this version writes: it is left as it is.
        store.reset();
        say("the saved game " + quoted +
            " has its table of values in a shape this version of Riftline does not write; it is left as it "
            "is" +
            kMemoryOnly);
        return {std::make_unique<MemoryStorage>(), "the save file has the wrong shape"};
    }
    if (!note.empty()) {
        report.message = note;
        log.warn(note);
    }
    report.on_disk = true;
    return {std::move(store), ""};
}

// The companions' names for a message: "-wal", "-journal" or "-wal and -journal".
std::string companion_words(const std::string& path) {
    std::string words;
    for (const char* companion : {"-wal", "-journal"})
        if (exists(path + companion)) words += (words.empty() ? "" : " and ") + std::string(companion);
    return words.empty() ? "companion files" : words;
}

Opened open_owned(const std::string& path, Log& log, SaveOpening& report, SaveLock& lock,
                  const std::function<void(const char*)>& at_stage) {
    const std::string quoted = "\"" + path + "\"";
    const std::string left = "; it is left as it is";
    // A run that keeps its progress in memory, from `bytes`' values when they can be read.
    auto in_memory = [&](const std::string& line, std::string problem,
                         const SaveBytes* bytes = nullptr) -> Opened {
        bool kept = false;
        auto memory = bytes ? values_in_memory(*bytes, kept) : std::make_unique<MemoryStorage>();
        report.message = line + kMemoryOnly + (kept ? kFromFile : "");
        log.warn(report.message);
        return {std::move(memory), std::move(problem)};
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
        std::string moved = move_aside(path, "damaged", Aside::whole, why);
        if (moved.empty())
            return in_memory(
                "the saved game " + quoted + " has files of an earlier save beside it (" + why + ")",
                "files of an earlier save are in the way");
        note = "files of an earlier save were left beside " + quoted +
               " without it; they were moved aside to \"" + moved +
               "\"-wal/-shm/-journal and a new save starts";
        report.moved_to = moved;
        for (const char* companion : kSaveCompanions)
            if (exists(moved + companion)) {
                aside = SetAside{SetAside::leftovers, moved + companion};
                break;
            }
    }

    Inspection seen = inspect_save(path);
    if (at_stage) at_stage("looked");
    if (seen.stray_companions) {
        // A -wal or -journal of another database (or one that would undo the save's own format):
        // moved aside, the save itself kept exactly as it is, and nothing of them ever applied.
        const std::string words = companion_words(path);
        const std::string what = seen.stray_why.empty() ? "" : ": " + seen.stray_why;
        std::string why;
        std::string moved = move_aside(path, "stray", Aside::companions, why);
        if (moved.empty())
            return in_memory("the saved game " + quoted + " has a " + words +
                                 " beside it that is not its own, which could not be moved aside (" + why +
                                 ")" + left,
                             "files of an earlier save are in the way", &seen.bytes);
        note = "the " + words + " beside the saved game " + quoted +
               " did not belong to it (applied, it would leave " +
               (seen.stray_found == Found::damaged ? "a damaged save" : "something other than this save") +
               what + "); it was moved aside to \"" + moved + words.substr(0, words.find(' ')) +
               "\" and the save is kept as it was";
    }
    switch (seen.found) {
        case Found::nothing:
        case Found::empty:
        case Found::current:
        case Found::unversioned:
            return told(open_file(path, log, report, seen.found == Found::current, note, seen.bytes, lock));
        case Found::damaged:
        case Found::strange: {
            const bool damaged = seen.found == Found::damaged;
            std::string why;
            std::string moved = move_aside(path, "damaged", Aside::whole, why);
            if (moved.empty())
                return in_memory(
                    "the saved game " + quoted + (damaged ? " is damaged (" : " cannot be used (") +
                        seen.why + ") and could not be moved aside (" + why + ")",
                    damaged ? "the save is damaged" : "the save holds what Riftline never put there");
            report.moved_to = moved;
            aside = SetAside{damaged ? SetAside::damaged : SetAside::strange, moved};
            return told(open_file(
                path, log, report, false,
                "the saved game " + quoted + (damaged ? " is damaged (" : " cannot be used (") + seen.why +
                    "); it was moved aside to \"" + moved + "\" and a new save starts from the beginning",
                seen.bytes, lock));
        }
        case Found::wrong_shape:
            return in_memory(
                "the saved game " + quoted +
                    " has its table of values in a shape this version of Riftline does not write" + left,
                "the save file has the wrong shape");
        case Found::newer:
            return in_memory("the saved game " + quoted +
                                 " was written by a newer version of Riftline (save format " +
                                 std::to_string(seen.version) + "; this version reads format " +
                                 std::to_string(kSaveFormatVersion) + ")" + left,
                             "the save is from a newer version of Riftline", &seen.bytes);
        case Found::unknown_version:
            return in_memory("the saved game " + quoted + " has save format " + std::to_string(seen.version) +
                                 ", which no version of Riftline writes" + left,
                             "the save is not one Riftline can read", &seen.bytes);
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

// SQLite reads a name beginning "file:" as a URI (Debian's build takes them by default), which
// could open any file with any options: such a name is made to mean the plain file of that name.
std::string plain_path(const std::string& path) {
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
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
    std::string path = plain_path(given);
    std::string quoted = "\"" + path + "\"";
    auto in_memory = [&](const std::string& line, const std::string& problem,
                         std::unique_ptr<MemoryStorage> memory = nullptr,
                         const std::string& from = {}) -> std::unique_ptr<Storage> {
        report.message = line + kMemoryOnly + from;
        log.warn(report.message);
        return std::make_unique<OwnedSave>(
            path, memory ? std::move(memory) : std::make_unique<MemoryStorage>(), nullptr, problem);
    };
    if (path.empty())
        return in_memory(
            "there is no folder to keep the saved game in (neither XDG_DATA_HOME nor HOME is set)",
            "there is no folder to keep the save in");

    // A save that is a link is the file it names, beside which its companions and lock are kept.
    // A link to nothing is left alone: following it would make a save wherever it points.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path target = fs::canonical(path, ec);
        if (ec)
            return in_memory("the saved game " + quoted + " is a link to \"" +
                                 fs::read_symlink(path, ec).string() +
                                 "\", which is not there; it is left as it is",
                             "the save is a link to a file that is not there");
        path = target.string();
        quoted = "\"" + path + "\"";
    }

    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (!ec && !fs::is_directory(parent, ec)) ec = std::make_error_code(std::errc::not_a_directory);
        if (ec)
            return in_memory(
                "the folder of the saved game " + quoted + " cannot be made (" + ec.message() + ")",
                "the save's folder cannot be made");
    }

    auto lock = std::make_unique<SaveLock>(path);
    if (lock->state() != SaveLock::held) {
        // Another copy of the game plays on this save, or no lock can be had: the files are left
        // to whoever may own them. This copy reads the values as they stand, from a copy in
        // memory that touches none of the files, and keeps its progress in memory, so that two
        // copies never write over each other.
        auto memory = std::make_unique<MemoryStorage>();
        SaveBytes bytes;
        std::string why;
        const bool kept = read_save_bytes(path, bytes, why, true) && copy_values(bytes, *memory);
        if (!kept) memory->delete_all();
        const std::string from = kept ? kFromFile : "";
        switch (lock->state()) {
            case SaveLock::busy:
                return in_memory("the saved game " + quoted + " is in use by another copy of Riftline",
                                 "another copy of Riftline is using the save", std::move(memory), from);
            case SaveLock::unavailable:
                return in_memory(
                    "the saved game " + quoted + " cannot be written (its folder cannot be written)",
                    "the save cannot be written", std::move(memory), from);
            default:
                return in_memory("the lock file \"" + lock->name() + "\" of the saved game " + quoted +
                                     " cannot be used (" + lock->why() + "), so the save is not written",
                                 "the save's lock file cannot be used", std::move(memory), from);
        }
    }
    if (at_stage) at_stage("locked");
    Opened opened = open_owned(path, log, report, *lock, at_stage);
    if (at_stage) at_stage("opened");
    return std::make_unique<OwnedSave>(path, std::move(opened.store), std::move(lock),
                                       std::move(opened.problem), std::move(opened.set_aside));
}

}  // namespace host
