// words.cpp: reading and writing the words of the small text formats.
#include "host/words.h"

#include <cstdio>

namespace host {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class Escape { read, kept, bad };

// The escape whose backslash is at s[i - 1], by `rule`, onto `text`. read: `i` moves past it.
// kept: the rule reads none here, the backslash goes onto `text` as written and `i` stays. bad
// (Escapes::full only): `i` moves past the letter after the backslash.
Escape read_escape(std::string_view s, size_t& i, Escapes rule, std::string& text) {
    const char e = i < s.size() ? s[i] : 0;
    if (e == '"' || e == '\\') {
        text += e;
    } else if (e == 'n' && rule != Escapes::quotes) {
        text += '\n';
    } else if (rule != Escapes::full || i >= s.size()) {
        text += '\\';
        return Escape::kept;
    } else if (e == 't') {
        text += '\t';
    } else if (e == 'x' && i + 2 < s.size() && hex_digit(s[i + 1]) >= 0 && hex_digit(s[i + 2]) >= 0) {
        text += static_cast<char>(hex_digit(s[i + 1]) * 16 + hex_digit(s[i + 2]));
        i += 2;
    } else {
        ++i;
        return Escape::bad;
    }
    ++i;
    return Escape::read;
}

// Reads the quoted text that opens at s[pos] onto `text`, leaving `pos` just past its closing
// quote. False on an unclosed text or a bad escape (error says which).
bool scan_quoted(std::string_view s, size_t& pos, Escapes rule, std::string& text, WordError& error) {
    const size_t open = pos;
    for (++pos; pos < s.size();) {
        const char c = s[pos++];
        if (c == '"') return true;
        if (c != '\\') {
            text += c;
        } else if (read_escape(s, pos, rule, text) == Escape::bad) {
            error = {WordError::bad_escape, pos - 1, s[pos - 1]};
            return false;
        }
    }
    error = {WordError::unclosed, open + 1, 0};
    return false;
}

// The escape `c` takes inside quotes in the form `form`; empty when it stands as itself.
enum class Form { quotes, line_breaks, full, json };

void put(std::string& out, unsigned char c, Form form) {
    char buf[8];
    if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c == '\n' && form != Form::quotes && form != Form::json) {
        out += "\\n";
    } else if (c == '\t' && form == Form::full) {
        out += "\\t";
    } else if (form == Form::full && (c < 0x20 || c == 0x7f)) {
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        out += buf;
    } else if (form == Form::json && c < 0x20) {
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
    } else {
        out += static_cast<char>(c);
    }
}

std::string quoted(std::string_view s, Form form) {
    std::string out = "\"";
    for (unsigned char c : s) put(out, c, form);
    out += '"';
    return out;
}

}  // namespace

std::string_view trimmed(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && is_space(s[a])) ++a;
    while (b > a && is_space(s[b - 1])) --b;
    return s.substr(a, b - a);
}

bool next_word(std::string_view line, size_t& pos, Escapes escapes, LineWord& w, WordError& error) {
    error = {};
    while (pos < line.size() && is_space(line[pos])) ++pos;
    if (pos >= line.size()) return false;
    const size_t start = pos;
    w = LineWord{};
    w.column = start + 1;
    if (line[pos] != '"') {
        while (pos < line.size() && !is_space(line[pos])) ++pos;
        w.text = w.raw = std::string(line.substr(start, pos - start));
        return true;
    }
    w.quoted = true;
    if (!scan_quoted(line, pos, escapes, w.text, error)) return false;
    w.raw = std::string(line.substr(start, pos - start));
    if (pos < line.size() && !is_space(line[pos])) {
        error = {WordError::no_space_after, pos, 0};
        return false;
    }
    return true;
}

Setting read_setting(std::string_view line, std::string_view& key, std::string_view& value) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return Setting::none;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        key = line;
        return Setting::no_equals;
    }
    key = trimmed(line.substr(0, eq));
    value = trimmed(line.substr(eq + 1));
    return Setting::setting;
}

size_t quoted_end(std::string_view s, size_t open, Escapes escapes) {
    std::string text;
    WordError error;
    return scan_quoted(s, open, escapes, text, error) ? open : std::string_view::npos;
}

bool read_quoted(std::string_view s, Escapes escapes, std::string& text) {
    if (s.empty() || s.front() != '"') return false;
    std::string out;
    WordError error;
    size_t pos = 0;
    if (!scan_quoted(s, pos, escapes, out, error) || pos != s.size()) return false;
    text = std::move(out);
    return true;
}

std::string unescape(std::string_view s, Escapes escapes) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i++];
        if (c != '\\') {
            out += c;
            continue;
        }
        const size_t at = i;
        if (read_escape(s, i, escapes, out) == Escape::bad) {
            out += '\\';
            i = at;  // the letter after it is read as a letter
        }
    }
    return out;
}

std::string quote(std::string_view s, Escapes escapes) {
    switch (escapes) {
        case Escapes::quotes:
            return quoted(s, Form::quotes);
        case Escapes::line_breaks:
            return quoted(s, Form::line_breaks);
        case Escapes::full:
            break;
    }
    return quoted(s, Form::full);
}

std::string quote_json(std::string_view s) {
    return quoted(s, Form::json);
}

}  // namespace host
