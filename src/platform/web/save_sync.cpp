// save_sync.cpp (web): see save_sync.h.
#include "platform/web/save_sync.h"

#include <emscripten.h>
#include <sys/stat.h>

namespace platform_web {

namespace {

struct Seen {
    bool exists = false;
    off_t size = 0;
    ino_t inode = 0;
    long long mtime_ns = 0;
    bool operator==(const Seen&) const = default;
};

std::string g_path;
Seen g_seen;

// With no path set or no file there, the result is the default Seen, so a save that appears or
// vanishes also counts as a change.
Seen look() {
    struct stat st {};
    if (g_path.empty() || ::stat(g_path.c_str(), &st) != 0) return {};
    return {true, st.st_size, st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

EM_JS(void, sync_folder_js, (), {
    if (!Module.riftlineOwner || Module.riftlineNoStorage) return;
    if (Module.riftlineSyncing) {
        // Requests during a running sync collapse into one flag: three of them cause one more
        // sync, which starts after the current one and so includes their changes.
        Module.riftlineSyncAgain = true;
        return;
    }
    Module.riftlineSyncing = true;
    function done(err) {
        if (err) {
            if (Module.riftlineStorageFailed) Module.riftlineStorageFailed(err);
            // An error drops the queued request, so a storage that refuses is not retried in a
            // loop.
            Module.riftlineSyncAgain = false;
        }
        if (Module.riftlineSyncAgain) {
            Module.riftlineSyncAgain = false;
            FS.syncfs(false, done);
        } else {
            Module.riftlineSyncing = false;
            Module.riftlineSaves = (Module.riftlineSaves || 0) + 1;
        }
    }
    FS.syncfs(false, done);
});

}  // namespace

void watch_save(const std::string& path) {
    g_path = path;
    g_seen = look();
}

bool save_changed() {
    const Seen now = look();
    if (now == g_seen) return false;
    // Moving the baseline uses the change up: a second call returns false, so whoever gets true
    // must see to the sync.
    g_seen = now;
    return true;
}

void sync_save_folder() {
    sync_folder_js();
}

}  // namespace platform_web
