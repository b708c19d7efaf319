// words.h: the one word reader and the one escaper of the small text formats: scenario scripts,
// replay files, tuning files, the interface texts and the field values the harness prints.
//
// A line is words apart by spaces or tabs (a carriage return counts as a space); a word that opens
// with a double quote runs to its closing quote, may hold spaces and escapes, and must be followed
// by a space or the end of the line. Each format names the escapes it reads (Escapes) and words
// its own messages from the error's kind. Depends on nothing outside the standard library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

struct LineWord {
    std::string text;  // quotes removed and escapes resolved
    std::string raw;   // as written, quotes included
    bool quoted = false;
    size_t column = 0;  // where it starts, from 1
};

// The escapes a format reads after a backslash. Each rule reads all the escapes of the one above.
enum class Escapes {
    quotes,       // \" and \\ only; any other backslash stays as written (scripts, field values)
    line_breaks,  // \" \\ and \n; any other backslash stays as written (the interface texts)
    full,         // \" \\ \n \t and \xHH; any other escape is an error (replays)
};

struct WordError {
    enum Kind { none, unclosed, no_space_after, bad_escape } kind = none;
    // From 1: unclosed, the opening quote's; no_space_after, the closing quote's; bad_escape, the
    // backslash's.
    size_t column = 0;
    char escape = 0;  // bad_escape: the letter after the backslash
};

// Reads the word at or after `pos` into `w` and leaves `pos` just past it. False at the end of the
// line (error.kind none) or on a malformed word (error says how).
bool next_word(std::string_view line, size_t& pos, Escapes escapes, LineWord& w, WordError& error);

// Where the quoted text that opens at `s[open]` (a double quote) ends: just past its closing quote,
// escapes read by `escapes`; npos when it does not close (or, for Escapes::full, holds a bad
// escape). For formats that find quoted texts inside a longer value.
size_t quoted_end(std::string_view s, size_t open, Escapes escapes);

// Whether `s` is exactly one quoted text; `text` gets its text, escapes resolved.
bool read_quoted(std::string_view s, Escapes escapes, std::string& text);

// A text with no quotes round it (a line of the interface texts), its escapes read by `escapes`;
// a backslash that begins no escape of the rule stays as written.
std::string unescape(std::string_view s, Escapes escapes);

// `s` without the spaces words are apart by at either end.
std::string_view trimmed(std::string_view s);

// A line of a settings file (tuning, interface texts): `key = value`, split at the first '=',
// both sides trimmed of the spaces words are apart by.
enum class Setting {
    none,       // a blank line, or a comment: '#' first
    setting,    // `key` and `value` are set
    no_equals,  // `key` holds the whole line, trimmed
};
Setting read_setting(std::string_view line, std::string_view& key, std::string_view& value);

// `s` in double quotes, written so that reading it with `escapes` gives `s` back: \" and \\ for
// every rule; Escapes::line_breaks adds \n; Escapes::full adds \n, \t and \xHH for the other
// control characters.
std::string quote(std::string_view s, Escapes escapes);

// `s` as a JSON string: \" \\ and \u00HH for the control characters.
std::string quote_json(std::string_view s);

}  // namespace host
