// log.h: the diagnostic log. The game writes a few plain lines (its own messages); the host writes
// set-up errors and warnings. Lines go to every sink: stderr by default, a file with --log, a vector
// in tests. Memory keeps only the latest lines (a long run writes millions: the sinks have them all).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace host {

class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    // A line written by the game itself ("OK1", the player's name...).
    void game(const std::string& line);
    // A host message: set-up errors, missing assets, warnings. Prefixed so it cannot be mistaken
    // for a game line, and always one line: line breaks inside it are written as " / ".
    void warn(const std::string& line);
    // A warning reported once per key (one place, one object), however often it recurs.
    void warn_once(const std::string& key, const std::string& line);

    void add_sink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void clear_sinks() { sinks_.clear(); }
    // The latest game lines (at least kKeptLines of them, oldest first), for tests and the harness.
    const std::vector<std::string>& game_lines() const { return game_lines_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    // Every game line of the run, counted and hashed, also those no longer kept.
    uint64_t game_line_count() const { return game_line_count_; }
    uint64_t game_lines_digest() const { return game_lines_digest_; }

    static constexpr size_t kKeptLines = 4096;

private:
    void emit(const std::string& line);
    static void keep(std::vector<std::string>& lines, const std::string& line);
    std::vector<Sink> sinks_;
    std::vector<std::string> game_lines_;
    std::vector<std::string> warnings_;
    std::set<std::string> reported_;
    uint64_t game_line_count_ = 0;
    uint64_t game_lines_digest_ = 0xcbf29ce484222325ull;  // FNV-1a of the lines and their ends
};

}  // namespace host
