// log.cpp: the diagnostic log's sinks and once-only warnings.
#include "host/log.h"

namespace host {

void Log::emit(const std::string& line) {
    for (auto& sink : sinks_) sink(line);
}

void Log::game(const std::string& line) {
    game_lines_.push_back(line);
    emit(line);
}

void Log::warn(const std::string& line) {
    warnings_.push_back(line);
    emit("[riftline] " + line);
}

void Log::warn_once(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second) warn(line);
}

}  // namespace host
