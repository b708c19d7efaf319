// text_files.cpp: reading the sentence files.
#include "story/text_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/plain_file.h"
#include "host/words.h"
#include "story/typewriter.h"

namespace game {

// Turns UTF-8 text assets into lists of sentences and into the key table behind the interface.
// Both loaders ask the assets for a file's text and hand it on with the path the assets report.
// The table's parser takes its lines from the sentence parser, so both formats treat byte-order
// marks, line ends and bad bytes alike. Failures are told to the caller's log and come back as
// empty results.
std::string story_file(int part) {
    return "story_" + std::to_string(part) + ".txt";
}

std::string dialogue_file(int stage) {
    return "dialogue_stage" + std::to_string(stage) + ".txt";
}

// Cuts lines off the front of the view until it is empty. "a\n\nb\n" gives "a", "" and "b": the
// last cut leaves nothing, so no fourth sentence starts.
std::vector<std::string> parse_sentences(std::string_view text, const std::string& file_name,
                                         host::Log& log) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        // On a last line without a line end `end` is npos, and npos + 1 would wrap to 0: nothing
        // would be removed and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!clean_utf8(line))
            log.warn(file_name + ":" + std::to_string(number) +
                     ": the line is not valid UTF-8; the bad bytes are shown as \xEF\xBF\xBD");
        // Empty and repaired lines are stored too, so entry i is line i + 1 of the file.
        // UiTexts::parse numbers its messages by that.
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> load_sentences(const host::Assets& assets, const std::string& file_name,
                                        host::Log& log) {
    std::string text;
    const host::AssetFile file = assets.read(host::AssetKind::text, file_name, text);
    switch (file.status) {
        case host::FileRead::ok:
            return parse_sentences(text, file.path, log);
        case host::FileRead::missing:
            log.warn("the text file " + file.path + " is missing; its sentences are left empty");
            return {};
        case host::FileRead::refused:
            break;
    }
    log.warn("cannot read the text file " + file.path + " (" + file.why + "); its sentences are left empty");
    return {};
}

namespace {

// The ASCII ranges also shut out the bytes of U+FFFD, so a key with repaired bytes is refused here
// after parse_sentences has warned of the line.
bool good_key(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

UiTexts UiTexts::parse(std::string_view text, const std::string& file_name, host::Log& log) {
    UiTexts table;
    table.file_ = file_name;
    const std::vector<std::string> lines = parse_sentences(text, file_name, log);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where = file_name + ":" + std::to_string(i + 1) + ": ";
        std::string_view key, value;
        const host::Setting setting = host::read_setting(lines[i], key, value);
        if (setting == host::Setting::none) continue;
        if (setting == host::Setting::no_equals) {
            log.warn(where + "expected `key = text`, got `" + std::string(key) + "`; the line is skipped");
            continue;
        }
        if (!good_key(key)) {
            log.warn(where + "`" + std::string(key) +
                     "` is not a key (letters, digits, '.' and '_' only); the line is skipped");
            continue;
        }
        // emplace alone would keep the first text as well, but without a word; the look-up comes
        // first so that the repeat can be reported.
        if (table.texts_.count(key)) {
            log.warn(where + "the key `" + std::string(key) + "` was given before; this line is skipped");
            continue;
        }
        table.texts_.emplace(std::string(key), host::unescape(value, host::Escapes::line_breaks));
    }
    return table;
}

UiTexts UiTexts::load(const host::Assets& assets, const std::string& file_name, host::Log& log) {
    std::string text;
    const host::AssetFile file = assets.read(host::AssetKind::text, file_name, text);
    if (!file.ok()) {
        log.warn("cannot read the interface text file " + file.path + " (" + file.why +
                 "); every text shows its key");
        // The empty table still carries the path, because get() names the file in its warning for
        // each key it lacks.
        UiTexts empty;
        empty.file_ = file.path;
        return empty;
    }
    return parse(text, file.path, log);
}

std::vector<std::string> UiTexts::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, text] : texts_) out.push_back(key);
    return out;
}

std::string UiTexts::get(std::string_view key, host::Log& log) const {
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    // The first string holds the file as well as the key, so a key lacking in two languages' files
    // is told apart.
    log.warn_once("ui text " + file_ + " " + std::string(key),
                  file_ + " has no text `" + std::string(key) + "`; the key is shown in its place");
    return std::string(key);
}

}  // namespace game
