// save.cpp: libFuzzer target for the save loader. The input is the bytes of a save file: opening
// it, reading and writing a few keys and closing it must never crash, whatever the file holds
// (a damaged save is reported and the run goes on in memory).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/log.h"
#include "host/storage.h"

namespace {

// A folder of this process's own: the save and whatever SQLite or the loader put beside it.
// Under /dev/shm when there is one, so each committed write's sync costs nothing. Removed when
// the run ends, so that runs do not leave folders behind.
struct WorkDir {
    std::filesystem::path path;
    WorkDir() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        path = base / ("riftline-fuzz-save-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
    }
    ~WorkDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& work_dir() {
    static const WorkDir dir;
    return dir.path;
}

void clear(const std::filesystem::path& dir) {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry, ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = work_dir();
    clear(dir);
    const std::string path = (dir / "riftline.save").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    host::Log log;
    {
        auto store = host::open_storage(path, log);
        store->get_int("Stage");
        store->get_text("Name");
        store->lookup("Team1");
        store->set_int("Stage", store->get_int("Stage") + 1);
        store->set_text("Name", "ลิง " + store->get_text("Name").substr(0, 16));
        store->delete_key("Team1");
        store->get_text("Name");
    }
    clear(dir);
    return 0;
}
