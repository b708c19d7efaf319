// plain_file.cpp: a plain file read with a bound, checked on the open file.
#include "host/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace host {

namespace {

std::string size_words(size_t bytes) {
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

FileRead read_plain_file(const std::string& path, size_t limit, std::string& out, std::string& why,
                         Links links) {
    out.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, before any check
    // could look at what was opened.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == Links::refuse) flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int e = errno;
        why = e == ELOOP && links == Links::refuse ? "it is a link to another file" : std::strerror(e);
        return e == ENOENT ? FileRead::missing : FileRead::refused;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a plain file";
        ::close(fd);
        return FileRead::refused;
    }
    if (static_cast<uintmax_t>(st.st_size) > limit) {
        why = "it is larger than " + size_words(limit);
        ::close(fd);
        return FileRead::refused;
    }
    // A plain file never blocks; reading it the ordinary way from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            // The file may have grown since it was looked at: read on, up to the bound.
            if (out.size() > limit) break;
            out.resize(std::min(limit + 1, out.size() + 65536));
            if (got == out.size()) break;
        }
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            out.clear();
            return FileRead::refused;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    if (got > limit) {
        why = "it is larger than " + size_words(limit);
        out.clear();
        return FileRead::refused;
    }
    return FileRead::ok;
}

bool is_plain_file(const std::string& path, Links links) {
    struct stat st {};
    const int rc = links == Links::follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    return rc == 0 && S_ISREG(st.st_mode);
}

}  // namespace host
