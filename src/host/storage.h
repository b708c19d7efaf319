// storage.h: the saved game state's key-value store: 32-bit integers and texts under text keys.
// The six operations never fail toward the game. SqliteStorage writes through on every change,
// each in its own transaction; MemoryStorage serves tests and `--save :memory:`.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace host {

class Log;

class Storage {
public:
    using Value = std::variant<int32_t, std::string>;
    virtual ~Storage() = default;
    virtual void set_int(const std::string& key, int32_t value) = 0;
    virtual int32_t get_int(const std::string& key) = 0;  // 0 when absent
    virtual void set_text(const std::string& key, const std::string& value) = 0;
    virtual std::string get_text(const std::string& key) = 0;  // empty when absent
    virtual void delete_key(const std::string& key) = 0;
    virtual void delete_all() = 0;
    // Not for the game, which never asks: the harness and tests tell absent from default.
    virtual std::optional<Value> lookup(const std::string& key) = 0;
};

class MemoryStorage final : public Storage {
public:
    void set_int(const std::string& key, int32_t value) override { values_[key] = value; }
    int32_t get_int(const std::string& key) override;
    void set_text(const std::string& key, const std::string& value) override { values_[key] = value; }
    std::string get_text(const std::string& key) override;
    void delete_key(const std::string& key) override { values_.erase(key); }
    void delete_all() override { values_.clear(); }
    std::optional<Value> lookup(const std::string& key) override;

private:
    std::map<std::string, Value> values_;
};

// Opens the save at `path` (":memory:" for none). A file that cannot be opened or is damaged is
// reported on `log` and the game goes on with an in-memory store, so progress in this run still
// works. Defined in storage_sqlite.cpp.
std::unique_ptr<Storage> open_storage(const std::string& path, Log& log);

}  // namespace host
