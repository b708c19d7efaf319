// words.cpp: reading and writing the words of the line formats.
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

// The escape whose backslash is at line[i - 1]; `i` moves past it. False when it is none of them.
bool full_escape(std::string_view line, size_t& i, std::string& text) {
    const char e = line[i++];
    if (e == '"' || e == '\\') {
        text += e;
    } else if (e == 'n') {
        text += '\n';
    } else if (e == 't') {
        text += '\t';
    } else if (e == 'x' && i + 1 < line.size() && hex_digit(line[i]) >= 0 && hex_digit(line[i + 1]) >= 0) {
        text += static_cast<char>(hex_digit(line[i]) * 16 + hex_digit(line[i + 1]));
        i += 2;
    } else {
        return false;
    }
    return true;
}

}  // namespace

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
    for (++pos; pos < line.size();) {
        const char c = line[pos++];
        if (c == '"') {
            w.raw = std::string(line.substr(start, pos - start));
            if (pos < line.size() && !is_space(line[pos])) {
                error = {WordError::no_space_after, pos, 0};
                return false;
            }
            return true;
        }
        if (c != '\\') {
            w.text += c;
        } else if (escapes == Escapes::quotes) {
            if (pos < line.size() && (line[pos] == '"' || line[pos] == '\\'))
                w.text += line[pos++];
            else
                w.text += c;
        } else if (pos < line.size() && !full_escape(line, pos, w.text)) {
            error = {WordError::bad_escape, pos - 1, line[pos - 1]};
            return false;
        } else if (pos >= line.size()) {
            break;
        }
    }
    error = {WordError::unclosed, start + 1, 0};
    return false;
}

std::string quote_escaped(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

}  // namespace host
