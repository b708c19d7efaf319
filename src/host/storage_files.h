// storage_files.h: the files of a save on disk, apart from what they hold: the companions SQLite
// keeps beside it (-wal, -shm, -journal), moving a save or its companions aside without ever
// replacing a file, and the lock one copy of the game holds on "<save>.lock" for its whole run.
// Only these three names are the save's companions: any other file beside the save (a settings
// file, a damaged save moved aside) is left to whoever made it.
// Depends on POSIX and the standard library.
#pragma once

#include <string>

namespace host {

inline constexpr const char* kSaveCompanions[] = {"-wal", "-shm", "-journal"};

// Whether anything is at `path`, a dangling link included.
bool exists(const std::string& path);
bool has_companions(const std::string& path);

// The local time as YYYYMMDD-HHMMSS, for the names of files kept beside a save.
std::string file_timestamp();

// A name beside the save that no file has, with none of the companions' names taken either:
// "<path>.<word>-YYYYMMDD-HHMMSS", with "-2", "-3"... after it when that was used before. Empty
// with `why` when a thousand are taken.
std::string free_name_beside(const std::string& path, const char* word, std::string& why);

// What move_aside moves: the save with its companions, or the companions alone (files that are
// not the save's own, found beside a save that is kept).
enum class Aside { whole, companions };

// Moves the save at `path` (or its companions alone) to "<path>.<word>-YYYYMMDD-HHMMSS", with
// "-2", "-3"... when that name was used before, each companion keeping its ending. Nothing is
// ever replaced or deleted. The companions go first: a crash between two moves then leaves either
// the save alone under its name (moved aside by the next start, if it still must be) or nothing,
// never companions of the old file waiting to be read into a new save. Returns the new name, or
// empty with `why`.
std::string move_aside(const std::string& path, const char* word, Aside what, std::string& why);

// The lock on "<save>.lock". A lock file beside the save rather than a lock on the save itself:
// the save is moved aside when damaged and made anew, the lock file never is. It is never removed
// either: removing it would let a third copy lock a new file while the first still holds the old.
class SaveLock {
public:
    enum State {
        held,         // this copy owns the save
        busy,         // another copy owns it
        refused,      // something that cannot be a lock is at the name (a link, a folder, a FIFO)
        unavailable,  // no lock file can be made: the folder cannot be written
    };
    explicit SaveLock(const std::string& save);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State state() const { return state_; }
    const std::string& name() const { return name_; }
    const std::string& why() const { return why_; }  // for refused and unavailable

    // For the owner, before each change: whether it still owns the save. A lock file removed
    // while the game runs is made again and taken; one put in its place is taken if no other
    // copy holds it. False once another copy holds the lock at the name: that copy owns the save.
    bool still_held();

private:
    bool take(int fd);
    std::string name_;
    int fd_ = -1;
    State state_ = unavailable;
    std::string why_;
};

}  // namespace host
