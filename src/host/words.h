// words.h: the one word reader of the line formats (scenario scripts, replay files). A line is
// words apart by spaces or tabs (a carriage return counts as a space); a word that opens with a
// double quote runs to its closing quote, may hold spaces and escapes, and must be followed by a
// space or the end of the line. Each format words its own messages from the error's kind.
// Depends on nothing outside the standard library.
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

enum class Escapes {
    quotes,  // \" and \\ only; any other backslash stays as written
    full,    // \" \\ \n \t and \xHH; any other escape is an error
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

// `s` in double quotes with the escapes Escapes::full reads back: \" \\ \n \t, and \xHH for the
// other control characters.
std::string quote_escaped(std::string_view s);

}  // namespace host
