// settings.h: the player's own settings (the interface's language), in a store of their own beside
// the saved game: a new game erases the save and never these, and the saved game state keeps
// exactly the keys of the game's rules.
//
// The store is a small text file, one `key = value` a line (blank lines and lines that begin with
// '#' are skipped; keys are letters, digits, '.' and '_'; a value is UTF-8 on one line). Every
// change writes the whole file to "<file>.new" and renames it over the file, so that a stop part
// way leaves the previous settings whole. Reading it never fails toward the game:
//  - no file is no settings: it is written at once, with none, so that a later run finds it; its
//    absence is said when it was to be there (the save beside it was), and not on a first run;
//  - a bad line is reported with the file and line and skipped, the rest is kept; before the first
//    write replaces such a file, it is kept beside it as "<file>.bad" (and that is said), so that
//    nothing of it is lost;
//  - a file that cannot be read, or cannot be written, is reported once, and the settings of the
//    run are kept in memory.
// A store opened without a path (`--save :memory:`, tests) keeps its settings in memory only.
// Depends on host/log.h and host/words.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace host {

class Log;

class Settings {
public:
    // Reads the file at `path` (empty: in memory only); problems go to `log`, which must outlive
    // the store. `expected`: the file should be there (the save beside it is), so that its absence
    // is said.
    void open(const std::string& path, Log& log, bool expected = true);

    // The value under `key`, empty when there is none.
    std::string get(std::string_view key) const;
    // Keeps `value` under `key` (an empty value removes it) and writes the file. A key that is not
    // one, or a value with a line break, is refused with a warning.
    void set(const std::string& key, const std::string& value);

    const std::string& path() const { return path_; }
    bool on_disk() const { return !path_.empty() && !write_failed_; }
    // How many times the file was written: the browser syncs its storage after each.
    uint64_t writes() const { return writes_; }

    // The file's text for `values`, and back: parse() reports bad lines as "<file>:<line>: ..." on
    // `log` and returns whether the text was clean.
    static std::string format(const std::map<std::string, std::string, std::less<>>& values);
    static bool parse(std::string_view text, const std::string& file, Log& log,
                      std::map<std::string, std::string, std::less<>>& values);

private:
    void write();
    std::map<std::string, std::string, std::less<>> values_;
    std::string path_;
    Log* log_ = nullptr;
    bool keep_bad_ = false;  // the file read had bad lines: keep it as "<file>.bad" before writing
    bool write_failed_ = false;
    uint64_t writes_ = 0;
};

// The settings file beside a save file: "riftline.save" gives "riftline.settings" in the same
// folder ("x" gives "x.settings"); ":memory:" gives "" (settings in memory).
std::string settings_path_for(const std::string& save_path);

}  // namespace host
