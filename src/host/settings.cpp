// settings.cpp: reading and writing the settings file.
#include "host/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/log.h"
#include "host/utf8.h"
#include "host/words.h"

namespace host {

namespace {

// The leading '#' makes the parser skip this line when the file is read back.
constexpr std::string_view kHeading =
    "# Riftline's settings, kept apart from the saved game: a new game leaves them as they are.\n";

bool good_key(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool good_value(std::string_view value) {
    // The loop has no step of its own: decode_one moves `i` past the character it read. An empty
    // value passes.
    for (size_t i = 0; i < value.size();) {
        bool valid = true;
        const char32_t c = utf8::decode_one(value, i, valid);
        if (!valid || c < 0x20 || c == 0x7F) return false;  // a line break or another control too
    }
    return true;
}

std::string reason(int error) {
    // A stream can fail without setting errno, and strerror(0) would describe a success in the
    // middle of an error message.
    return error ? std::strerror(error) : "an error of the file system";
}

}  // namespace

std::string Settings::format(const std::map<std::string, std::string, std::less<>>& values) {
    std::string text(kHeading);
    // The map is sorted by key, so equal settings give equal text whatever order they were set in.
    for (const auto& [key, value] : values) text += key + " = " + value + "\n";
    return text;
}

bool Settings::parse(std::string_view text, const std::string& file, Log& log,
                     std::map<std::string, std::string, std::less<>>& values) {
    bool clean = true;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its '\n'. Then `end` is npos, and npos + 1 would wrap to 0,
        // remove nothing and loop forever. For "a = 1\nb = 2", the first pass removes 6 characters
        // and the second the remaining 5.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before any line is skipped, so that reported numbers match the file with its
        // blank and comment lines.
        ++number;
        const std::string where = file + ":" + std::to_string(number) + ": ";
        std::string_view key, value;
        const Setting setting = read_setting(line, key, value);
        std::string problem;
        if (setting == Setting::none) continue;
        // The first problem found is the one reported. A repeated key keeps its first value: "a =
        // 1" then "a = 2" leaves 1 and makes the result false.
        if (setting == Setting::no_equals)
            problem = "expected `key = value`";
        else if (!good_key(key))
            problem = "expected a key of letters, digits, '.' and '_' before ` = `";
        else if (!good_value(value))
            problem = "the value of `" + std::string(key) + "` is not one line of UTF-8 text";
        else if (values.count(key))
            problem = "`" + std::string(key) + "` was given before";
        if (problem.empty()) {
            values.emplace(std::string(key), std::string(value));
            continue;
        }
        log.warn(where + problem + "; the line is skipped");
        clean = false;
    }
    return clean;
}

void Settings::open(const std::string& path, Log& log, bool expected) {
    values_.clear();
    log_ = &log;
    path_ = path;
    keep_bad_ = write_failed_ = false;
    if (path_.empty()) return;
    std::error_code ec;
    // Only a certain absence creates the file. If the check itself fails, `ec` is set and the read
    // below decides.
    if (!std::filesystem::exists(path_, ec) && !ec) {
        if (expected)
            log.warn(
                "no settings file " + path_ +
                " beside the save: the settings start as on a first run (the language follows the device)");
        write();
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    if (in && std::filesystem::is_regular_file(path_, ec)) text << in.rdbuf();
    // The stream state alone is not enough, since some platforms let a directory be opened. An
    // empty file passes: inserting its buffer marks `text` as failed, not `in`.
    if (!in || !std::filesystem::is_regular_file(path_, ec)) {
        log.warn("cannot read the settings file " + path_ +
                 " (expected a readable file); this run keeps its settings in memory only");
        // Also stops every later write(), so a file that could not be read is never replaced
        // during this run.
        write_failed_ = true;
        return;
    }
    std::map<std::string, std::string, std::less<>> read;
    const bool clean = parse(text.str(), path_, log, read);
    values_ = std::move(read);
    // The file is not moved here: one with bad lines stays in place until a setting really
    // changes.
    keep_bad_ = !clean;
}

std::string Settings::get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

void Settings::set(const std::string& key, const std::string& value) {
    if (!good_key(key) || !good_value(value)) {
        // `log_` is null until open() is called. The store still works in memory then, because
        // write() returns on the empty path before it uses the log.
        if (log_) log_->warn("the setting `" + key + "` cannot hold \"" + value + "\"; it is left as it was");
        return;
    }
    if (value.empty()) {
        if (values_.erase(key) == 0) return;
    } else {
        // An unchanged value costs no write and leaves the write count alone.
        if (get(key) == value && values_.count(key)) return;
        values_[key] = value;
    }
    write();
}

void Settings::write() {
    if (path_.empty() || write_failed_) return;
    if (keep_bad_) {
        // Cleared before the attempt, so that a later write cannot move the good new file over the
        // kept bad one.
        keep_bad_ = false;
        const std::string bad = path_ + ".bad";
        if (std::rename(path_.c_str(), bad.c_str()) == 0)
            log_->warn("the settings file " + path_ + " had lines it could not read; it is kept as " + bad);
    }
    const std::string tmp = path_ + ".new";
    // Otherwise a failure that sets no errno would be reported with the reason of some earlier
    // call.
    errno = 0;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << format(values_);
        // Pushes the buffered text out now, so that a full disk shows in the check below. The
        // enclosing block then closes the stream before the rename.
        out.flush();
        if (!out) {
            log_->warn("cannot write the settings file " + tmp + " (" + reason(errno) +
                       "); this run keeps its settings in memory only");
            write_failed_ = true;
            return;
        }
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        log_->warn("cannot replace the settings file " + path_ + " (" + reason(errno) +
                   "); this run keeps its settings in memory only");
        std::remove(tmp.c_str());
        write_failed_ = true;
        return;
    }
    ++writes_;
}

std::string settings_path_for(const std::string& save_path) {
    if (save_path.empty() || save_path == ":memory:") return {};
    std::filesystem::path p(save_path);
    // Only the last extension changes: "a.b.save" gives "a.b.settings".
    p.replace_extension(".settings");
    return p.string();
}

}  // namespace host
