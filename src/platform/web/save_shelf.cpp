// save_shelf.cpp (web): see save_shelf.h.
#include "platform/web/save_shelf.h"

#include <emscripten.h>
#include <unistd.h>

#include "host/save_transfer.h"
#include "host/storage_files.h"

namespace platform_web {

namespace {

EM_JS(int, download_bytes, (const char* data, int size, const char* name), {
    if (!Module.riftlineDownload) return 0;
    try {
        // slice copies the bytes out of the program's memory, so what the page keeps for the
        // download stays valid after the caller's string is freed.
        return Module.riftlineDownload(HEAPU8.slice(data, data + size), UTF8ToString(name)) ? 1 : 0;
    } catch (e) {
        console.warn('riftline: the download could not start: ' + e);
        return 0;
    }
});

EM_JS(void, open_picker, (), {
    if (Module.riftlinePickSave) Module.riftlinePickSave();
});

}  // namespace

std::string WebShelf::give(const std::string& bytes, std::string& why) {
    const std::string name = "riftline-" + host::file_timestamp() + ".save";
    if (!download_bytes(bytes.data(), static_cast<int>(bytes.size()), name.c_str())) {
        why = "the browser would not download it";
        return {};
    }
    return name;
}

host::SaveShelf::Pick WebShelf::take(std::string& name, std::string& bytes, std::string& why) {
    // An import takes at least two calls: the first finds no answer, asks for the picker and
    // returns waiting; once picked() has filled answer_, the next call consumes it.
    if (!answer_) {
        open_picker();
        return Pick::waiting;
    }
    name = *answer_;
    answer_.reset();
    if (name.empty()) return Pick::cancelled;
    // The file is removed below whether or not it could be read, so a later pick that writes
    // nothing cannot return these old bytes.
    const bool read = host::read_import_file(kPickedPath, bytes, why);
    ::unlink(kPickedPath);
    if (read) return Pick::picked;
    // The comparison relies on read_import_file's exact wording; change both together.
    if (why == "it is not there") why = "the browser could not read it";
    return Pick::failed;
}

std::string WebShelf::shown(const std::string& path) const {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace platform_web
