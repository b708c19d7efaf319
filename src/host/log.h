// log.h: the diagnostic log. The game writes a few plain lines (its own messages); the host writes
// set-up errors and warnings. Lines go to every sink: stderr by default, a file with --log, a vector
// in tests.
#pragma once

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
    // for a game line.
    void warn(const std::string& line);
    // A warning reported once per key (one place, one object), however often it recurs.
    void warn_once(const std::string& key, const std::string& line);

    void add_sink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void clear_sinks() { sinks_.clear(); }
    // Game lines, kept in memory for tests and the harness.
    const std::vector<std::string>& game_lines() const { return game_lines_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    void emit(const std::string& line);
    std::vector<Sink> sinks_;
    std::vector<std::string> game_lines_;
    std::vector<std::string> warnings_;
    std::set<std::string> reported_;
};

}  // namespace host
