// storage.cpp (web): the browser's save file; see storage.h.
#include "platform/web/storage.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "host/log.h"

namespace platform_web {

namespace {

// Keeps the whole save as one map in memory and converts it to and from a single text. The
// constructor fills the map through decode(); setters and deletes then touch only the map and
// raise dirty_, and nothing reaches the file until write() encodes every value again. encode()
// writes the header below and decode() demands it byte for byte, so changing it makes existing
// saves read as damaged.
constexpr const char* kHeader = "riftline-save 1\n";
WebStorage* g_current = nullptr;

// Reads "<n>:" then n bytes at `pos`; false when the text does not hold them.
bool read_counted(const std::string& text, size_t& pos, std::string& out) {
    // With "3:abc" and pos 0, the colon is at 1, n is 3, out becomes "abc" and pos ends at 5. On
    // failure pos and out stay as they were.
    size_t colon = text.find(':', pos);
    if (colon == std::string::npos) return false;
    size_t n = 0;
    auto r = std::from_chars(text.data() + pos, text.data() + colon, n);
    // The digits must fill the span up to the colon, so "3x:" and an empty length both fail.
    // Comparing n with the bytes left, instead of adding it to colon, cannot wrap for a huge n.
    if (r.ec != std::errc() || r.ptr != text.data() + colon || n > text.size() - colon - 1) return false;
    out.assign(text, colon + 1, n);
    pos = colon + 1 + n;
    return true;
}

bool expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

WebStorage* current_storage() {
    return g_current;
}

WebStorage::WebStorage(std::string path, host::Log& log) : path_(std::move(path)), log_(&log) {
    // Set before the early return below, so a store without a save file is current too.
    g_current = this;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // no save yet
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!decode(text, values_)) {
        values_.clear();
        // Moved aside now because the next successful write() renames its new file over path_ and
        // would replace the damaged text.
        std::rename(path_.c_str(), (path_ + ".damaged").c_str());
        log.warn("the save " + path_ + " is damaged (kept as " + path_ +
                 ".damaged); starting from an empty save");
    }
}

std::string WebStorage::encode(const std::map<std::string, Value>& values) {
    std::string out = kHeader;
    for (const auto& [key, value] : values) {
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            out += "i " + std::to_string(key.size()) + ":" + key + " " + std::to_string(*i) + "\n";
        } else {
            const std::string& t = std::get<std::string>(value);
            // Key "No1" with value "ab" becomes "t 3:No1 2:ab" and a line feed. The sizes count
            // bytes, not characters.
            out += "t " + std::to_string(key.size()) + ":" + key + " " + std::to_string(t.size()) + ":" + t +
                   "\n";
        }
    }
    return out;
}

bool WebStorage::decode(const std::string& text, std::map<std::string, Value>& values) {
    std::string header = kHeader;
    if (text.compare(0, header.size(), header) != 0) return false;
    // Entries collect in a local map, so a text that fails half way leaves the caller's map
    // untouched.
    std::map<std::string, Value> read;
    size_t pos = header.size();
    while (pos < text.size()) {
        char kind = text[pos++];
        std::string key;
        if ((kind != 'i' && kind != 't') || !expect(text, pos, ' ') || !read_counted(text, pos, key) ||
            !expect(text, pos, ' '))
            return false;
        if (kind == 'i') {
            // An integer carries no length and runs to the line feed. Trailing characters or a
            // number outside int32_t fail the whole text.
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) return false;
            int32_t v = 0;
            auto r = std::from_chars(text.data() + pos, text.data() + end, v);
            if (r.ec != std::errc() || r.ptr != text.data() + end) return false;
            read[key] = v;
            // Left on the line feed itself, so the check after both branches consumes it for
            // either kind.
            pos = end;
        } else {
            std::string v;
            if (!read_counted(text, pos, v)) return false;
            read[key] = std::move(v);
        }
        if (!expect(text, pos, '\n')) return false;
    }
    values = std::move(read);
    return true;
}

void WebStorage::set_int(const std::string& key, int32_t value) {
    values_[key] = value;
    dirty_ = true;
}

int32_t WebStorage::get_int(const std::string& key) {
    auto it = values_.find(key);
    // A key that holds text reads as 0, just like a missing key; lookup() can tell the two apart.
    const int32_t* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

void WebStorage::set_text(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

std::string WebStorage::get_text(const std::string& key) {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

void WebStorage::delete_key(const std::string& key) {
    // Or-ed in, so erasing a missing key does not wipe out an earlier unwritten change.
    dirty_ |= values_.erase(key) > 0;
}

void WebStorage::delete_all() {
    values_.clear();
    dirty_ = true;
}

std::optional<host::Storage::Value> WebStorage::lookup(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool WebStorage::write() {
    std::string tmp = path_ + ".new";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << encode(values_);
        out.flush();
        // Checked after the flush, so a failed open, write or flush all end here, before the old
        // save is touched. dirty_ stays set.
        if (!out) {
            if (!write_failed_)
                log_->warn("cannot write the save " + tmp + ": progress is kept for this visit only");
            write_failed_ = true;
            return false;
        }
    }
    // The block above has closed the stream by now, so the complete file is what gets renamed.
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        if (!write_failed_)
            log_->warn("cannot replace the save " + path_ + ": progress is kept for this visit only");
        write_failed_ = true;
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace platform_web
