// text_files.cpp: reading the sentence files.
#include "story/text_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "story/typewriter.h"

namespace game {

std::string story_file(int part) {
    return "story_" + std::to_string(part) + ".txt";
}

std::string dialogue_file(int stage) {
    return "dialogue_stage" + std::to_string(stage) + ".txt";
}

std::vector<std::string> parse_sentences(std::string_view text, const std::string& file_name,
                                         host::Log& log) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!clean_utf8(line))
            log.warn(file_name + ":" + std::to_string(number) +
                     ": the line is not valid UTF-8; the bad bytes are shown as \xEF\xBF\xBD");
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> load_sentences(const host::Assets& assets, const std::string& file_name,
                                        host::Log& log) {
    const std::string path = assets.path("text/" + file_name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        log.warn("the text file " + path + " is missing; its sentences are left empty");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    if (in) contents << in.rdbuf();
    if (!in || in.bad()) {
        log.warn("cannot read the text file " + path + "; its sentences are left empty");
        return {};
    }
    return parse_sentences(contents.str(), path, log);
}

}  // namespace game
