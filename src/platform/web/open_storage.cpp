// open_storage.cpp (web): the browser build's save is the web store (the desktop's SQLite file
// is left out of this build).
#include <memory>

#include "host/storage.h"
#include "platform/web/storage.h"

namespace host {

std::unique_ptr<Storage> open_storage(const std::string& path, Log& log) {
    if (path == ":memory:") return std::make_unique<MemoryStorage>();
    return std::make_unique<platform_web::WebStorage>(path, log);
}

}  // namespace host
