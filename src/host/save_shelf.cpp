// save_shelf.cpp: the desktop's shelf beside the save, and the shelf of a run without a save file.
#include "host/save_shelf.h"

#include <filesystem>

#include "host/save_transfer.h"
#include "host/storage_files.h"

namespace host {

namespace {
constexpr const char* kNoFile = "this run keeps no save file";
}  // namespace

std::string NoShelf::give(const std::string&, std::string& why) {
    why = kNoFile;
    return {};
}

SaveShelf::Pick NoShelf::take(std::string& name, std::string&, std::string& why) {
    name.clear();
    why = kNoFile;
    return Pick::failed;
}

FolderShelf::FolderShelf(const std::string& save_path) {
    // A bare file name has no parent path, so the folder stays empty and later names are relative;
    // "saves/a.save" gives "saves/".
    const std::filesystem::path parent = std::filesystem::path(save_path).parent_path();
    if (!parent.empty()) folder_ = parent.string() + "/";
}

std::string FolderShelf::give(const std::string& bytes, std::string& why) {
    const std::string stem = folder_ + "riftline-export-" + file_timestamp();
    // The stem is fixed before the loop, so tries differ only in suffix: none first, then "-2" up
    // to "-100".
    for (int n = 1; n <= 100; ++n) {
        std::string to = stem;
        if (n > 1) to += '-' + std::to_string(n);
        to += ".save";
        if (exists(to)) continue;
        // A failed write ends the search: no further number is tried.
        return write_whole_file(to, bytes, why) ? to : std::string();
    }
    why = "too many copies made already";
    return {};
}

SaveShelf::Pick FolderShelf::take(std::string& name, std::string& bytes, std::string& why) {
    name = folder_ + "riftline-import.save";
    if (read_import_file(name, bytes, why)) return Pick::picked;
    // Looked at only after the read failed, to tell a file that is there but was not taken from
    // none at all; `name` is set either way.
    return exists(name) ? Pick::failed : Pick::missing;
}

}  // namespace host
