// script.h: scenario scripts as text: one command a line, parsed into words with line numbers.
// Depends on nothing but the standard library; harness.h runs the commands against an engine.
//
// A line is words separated by spaces. A word that starts with a double quote runs to the next
// unescaped double quote (inside it, \" is a quote and \\ a backslash) and may hold spaces; a quote
// anywhere else in a word is an ordinary character. Blank lines and lines whose first non-space
// character is # are skipped. `set` and `expect` take their value as the rest of the line, so that
// the printed forms with spaces in them ([a, b], "two words") can be written back unchanged.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/words.h"

namespace platform_headless {

// A word of a line: its text (quotes removed, escapes resolved), as written, and whether quoted.
using Word = host::LineWord;

struct Command {
    int line = 0;
    std::string name;
    std::vector<Word> args;
    // `set` and `expect` only: the value, the rest of the line after the field.
    std::optional<Word> value;
};

struct ScriptError {
    int line = 0;
    std::string message;  // what was expected ("expected " + message), without the file and line
};

// `s` between double quotes, as messages show a word or a name (nothing escaped).
std::string quoted(std::string_view s);

// Splits one line into words. False, with what was expected, on an unclosed quote or a closing
// quote that is not followed by a space.
bool split_words(std::string_view line, std::vector<Word>& out, std::string& error);

// The longest script line read: far past any real one (a long typed name is a few hundred bytes).
inline constexpr size_t kLongestScriptLine = size_t{1} << 20;

// Reads a script's commands one at a time, in order, from its text (which the caller keeps), so
// that a script of millions of lines costs the memory of its text and of one command. Each line is
// checked as it is read: the command's name, its number of arguments and the forms that do not
// depend on the game (numbers, on/off, Class.member); a line longer than kLongestScriptLine is a
// bad one.
class ScriptReader {
public:
    explicit ScriptReader(std::string_view text);
    // The next command into `out`: true; false at the end (`error.line` 0) or at a bad line (with
    // the line and what was expected in `error`).
    bool next(Command& out, ScriptError& error);

private:
    std::string_view rest_;
    int number_ = 0;
};

// Checks every line of a script without keeping its commands: false with the first bad line.
// Every line is checked before anything runs.
bool check_script(std::string_view text, ScriptError& error);

// Parses a whole script into its commands (for tests and the fuzzers; a run reads its commands one
// at a time). False with the first bad line.
bool parse_script(std::string_view text, std::vector<Command>& out, ScriptError& error);

// The forms shared by the parser and the harness.
bool parse_count(std::string_view s, long long& out);  // an integer >= 0
bool parse_number(std::string_view s, double& out);    // a finite decimal number
// "Class.member" split at its first dot; false unless both halves are non-empty.
bool split_member(std::string_view s, std::string& cls, std::string& member);

// The commands a script may use, one a line, for --help and for error messages.
const char* script_commands_help();

}  // namespace platform_headless
