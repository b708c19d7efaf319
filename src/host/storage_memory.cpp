// storage_memory.cpp: the in-memory key-value store.
#include "host/storage.h"

namespace host {

std::string Storage::export_copy(std::string& why) {
    why = "this run keeps no save file";
    return {};
}

// `from` is emptied so that no file name is reported, and the unnamed argument is left untouched.
bool Storage::import_copy(std::string& from, std::string&, std::string& why) {
    from.clear();
    why = "this run keeps no save file";
    return false;
}

// Deletes first, so keys missing from `values` do not survive; the virtual setters then let each
// store write in its own way.
void Storage::replace_all(const Values& values) {
    delete_all();
    for (const auto& [key, value] : values) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            set_int(key, *i);
        else
            set_text(key, std::get<std::string>(value));
    }
}

// An absent key and one holding text both read as 0.
int32_t MemoryStorage::get_int(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

std::string MemoryStorage::get_text(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

// Unlike the getters, tells an absent key (nullopt) from a stored 0 or empty text.
std::optional<Storage::Value> MemoryStorage::lookup(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace host
