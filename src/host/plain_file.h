// plain_file.h: reading a file the game did not write itself (an asset, a text, a tuning file, a
// save or one of its companions) without trusting what is at its name. It must be a plain file,
// which is checked on the opened file before anything is read: a FIFO or a device is opened
// without waiting for a writer and refused, so no file can make the start wait for ever. It is
// read with a bound, so no file can fill the game's memory.
// Depends on POSIX and the standard library.
#pragma once

#include <cstddef>
#include <string>

namespace host {

enum class FileRead {
    ok,
    missing,  // nothing at the name
    refused,  // not a plain file, larger than the bound, a link where none is wanted, unreadable
};

enum class Links { follow, refuse };

// The largest text, tuning or picture file of the assets read: the game's own are a few kilobytes.
inline constexpr size_t kLargestAssetFile = size_t{16} << 20;

// Reads `path` into `out` (at most `limit` bytes). Anything but ok leaves `out` empty and says
// why in `why`, in a few plain words ("it is not a plain file", "it is larger than 64 MB", or
// the system's own reason).
FileRead read_plain_file(const std::string& path, size_t limit, std::string& out, std::string& why,
                         Links links = Links::follow);

// Whether something is at `path` that read_plain_file would read: a plain file (through links when
// `links` follows them), checked without opening it.
bool is_plain_file(const std::string& path, Links links = Links::follow);

}  // namespace host
