// save_sync.h (web): the save's file is on the page's in-memory file system, every change
// committed there before the call that made it returns (host/storage.h); these hand it on to the
// browser's storage (IndexedDB, mounted at /save by the page). Soon after a frame that changed the
// file (the frame loop picks one that has the time), the folder is synced: the browser stores all
// of its changed files in one transaction, so it holds the save as of one commit or another, never
// half of one. Leaving the page syncs at once.
#pragma once

#include <string>

namespace platform_web {

// The save file to watch.
void watch_save(const std::string& path);
// Whether the file changed (size, time or identity) since the last call that said so.
bool save_changed();
// Stores the save folder in the browser now; one sync at a time, and a sync asked for while one
// runs follows it. Nothing is stored by a tab that does not own the save, or where the browser
// refused its storage.
void sync_save_folder();

}  // namespace platform_web
