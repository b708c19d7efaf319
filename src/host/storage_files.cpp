// storage_files.cpp: a save's companions, moving them aside, and the save's lock.
#include "host/storage_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace host {

std::string file_timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

namespace {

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

}  // namespace

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool has_companions(const std::string& path) {
    for (const char* companion : kSaveCompanions)
        if (exists(path + companion)) return true;
    return false;
}

std::string free_name_beside(const std::string& path, const char* word, std::string& why) {
    const std::string stem = path + "." + word + "-" + file_timestamp();
    for (int n = 1; n <= 1000; ++n) {
        std::string to = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (!exists(to) && !has_companions(to)) return to;
    }
    why = "too many saves moved aside already";
    return {};
}

std::string move_aside(const std::string& path, const char* word, Aside what, std::string& why) {
    const std::string to = free_name_beside(path, word, why);
    if (to.empty()) return {};
    for (const char* companion : kSaveCompanions) {
        if (!exists(path + companion)) continue;
        if (move_without_replacing(path + companion, to + companion, why) != Moved::yes) {
            if (why.empty()) why = "\"" + to + companion + "\" is in the way";
            why = "its " + std::string(companion + 1) + " file could not be moved (" + why + ")";
            return {};
        }
    }
    if (what == Aside::whole && exists(path)) {
        Moved m = move_without_replacing(path, to, why);
        if (m == Moved::taken) why = "\"" + to + "\" is in the way";
        if (m != Moved::yes) return {};
    }
    return to;
}

SaveLock::SaveLock(const std::string& save) : name_(save + ".lock") {
    // O_NOFOLLOW: a link at the name is refused, never followed onto whatever it names (a lock
    // taken on /dev/null, or on a file another copy reaches by another name, holds nothing).
    // O_NONBLOCK: a FIFO there is opened without waiting, then refused below.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(name_.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // A lock file that is there but not writable (a read-only folder) still locks.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(name_.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        const int e = errno;
        if (e == ELOOP) {
            state_ = refused;
            why_ = "it is a link to another file";
        } else if (e == EISDIR) {
            state_ = refused;
            why_ = "a folder is in its place";
        } else {
            state_ = e == EACCES || e == EROFS || e == EPERM || e == ENOENT ? unavailable : refused;
            why_ = std::strerror(e);
        }
        return;
    }
    take(fd);
}

// Locks `fd` and keeps it, or closes it and says why not.
bool SaveLock::take(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        state_ = refused;
        why_ = "it is not a plain file";
        ::close(fd);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        state_ = e == EWOULDBLOCK ? busy : refused;
        if (state_ == refused) why_ = std::strerror(e);
        return false;
    }
    fd_ = fd;
    state_ = held;
    return true;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool SaveLock::still_held() {
    if (state_ != held) return false;
    struct stat mine {
    }, there{};
    if (::fstat(fd_, &mine) == 0 && ::lstat(name_.c_str(), &there) == 0 && mine.st_dev == there.st_dev &&
        mine.st_ino == there.st_ino)
        return true;
    // The file at the name is not the one this copy holds: removed (by hand, by a cleaner) or
    // replaced. Whoever holds a lock on what is there now owns the save; if nobody does, this
    // copy takes it again, so that a third copy cannot.
    const int fd =
        ::open(name_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    const int open_error = errno;
    const int old = fd_;
    fd_ = -1;
    if (fd >= 0 && take(fd)) {
        ::close(old);
        return true;
    }
    ::close(old);
    if (fd < 0) {
        state_ = refused;
        why_ = std::strerror(open_error);
    }
    return false;
}

}  // namespace host
