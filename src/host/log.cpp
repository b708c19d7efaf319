// log.cpp: the diagnostic log's sinks and once-only warnings.
#include "host/log.h"

namespace host {

void Log::emit(const std::string& line) {
    for (auto& sink : sinks_) sink(line);
}

// Appends, and once twice the kept number is reached drops the older half: each line is moved
// once at most, and memory stays bounded however long the run.
void Log::keep(std::vector<std::string>& lines, const std::string& line) {
    if (lines.size() >= 2 * kKeptLines)
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - kKeptLines));
    lines.push_back(line);
}

void Log::game(const std::string& line) {
    keep(game_lines_, line);
    ++game_line_count_;
    for (unsigned char c : line) game_lines_digest_ = (game_lines_digest_ ^ c) * 0x100000001b3ull;
    game_lines_digest_ = (game_lines_digest_ ^ 0x100u) * 0x100000001b3ull;  // the line's end, no byte's value
    emit(line);
}

void Log::warn(const std::string& text) {
    // One message, one line: a reason passed on from a library (SQLite's report of a damaged
    // file comes in several lines) or a file name with a line break in it stays on its line.
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') {
            line += text[i];
        } else if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') {
            continue;  // a "\r\n" is one break
        } else if (!line.empty() && i + 1 < text.size()) {
            line += " / ";
        }
    }
    keep(warnings_, line);
    emit("[riftline] " + line);
}

void Log::warn_once(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second) warn(line);
}

}  // namespace host
