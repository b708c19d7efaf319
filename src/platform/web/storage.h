// storage.h (web): the saved game state in the browser. The values live in memory; after a
// change the whole store is written to one small file on the persistent file system (IndexedDB
// through emscripten's IDBFS, mounted at /save by main.cpp) and the page syncs it to the browser's
// storage at the end of the frame, so a reload or a closed tab loses nothing.
//
// The file is text: a first line "riftline-save 1", then one line per key,
//   i <key bytes>:<key> <integer>
//   t <key bytes>:<key> <value bytes>:<value>
// (lengths first, so keys and values may hold any bytes, line feeds included). It is written to a
// new file and renamed over the old one, so a stop part way leaves the previous save whole.
#pragma once

#include <map>
#include <string>

#include "host/storage.h"

namespace host {
class Log;
}

namespace platform_web {

class WebStorage final : public host::Storage {
public:
    // Reads the save at `path`; a missing file is an empty save, a damaged one is reported on
    // `log` (and kept aside as <path>.damaged) and the game starts from an empty save.
    WebStorage(std::string path, host::Log& log);

    void set_int(const std::string& key, int32_t value) override;
    int32_t get_int(const std::string& key) override;
    void set_text(const std::string& key, const std::string& value) override;
    std::string get_text(const std::string& key) override;
    void delete_key(const std::string& key) override;
    void delete_all() override;
    std::optional<Value> lookup(const std::string& key) override;

    // Whether a change has not been written yet.
    bool dirty() const { return dirty_; }
    // Once a write failed, the rest of the visit is kept in memory only: the game shows it.
    std::string problem() const override {
        return write_failed_ ? "the browser's storage will not take it" : "";
    }
    // Writes the store to its file; false (reported once on the log) when the file cannot be written.
    bool write();

    // The file's text for a store, and back; decode() returns false for a damaged text.
    static std::string encode(const std::map<std::string, Value>& values);
    static bool decode(const std::string& text, std::map<std::string, Value>& values);

private:
    std::string path_;
    host::Log* log_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool write_failed_ = false;
};

// The store the running page uses (null before main.cpp opened it).
WebStorage* current_storage();

}  // namespace platform_web
