// old_save.cpp (web): the browser's earlier text save, read once and converted; see old_save.h.
#include "platform/web/old_save.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "host/log.h"

namespace platform_web {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "riftline-save 1\n";
// The earlier page wrote a few kilobytes; a larger file under that name is no save of it.
constexpr uintmax_t kLargestOldSave = 16u << 20;

// Reads "<n>:" then n bytes at `pos`; false when the text does not hold them.
bool read_counted(const std::string& text, size_t& pos, std::string& out) {
    size_t colon = text.find(':', pos);
    if (colon == std::string::npos) return false;
    size_t n = 0;
    auto r = std::from_chars(text.data() + pos, text.data() + colon, n);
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

void remove_quietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// The files a conversion cut off part way may have left.
void remove_conversion(const std::string& tmp) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm", ".lock"}) remove_quietly(tmp + suffix);
}

}  // namespace

bool decode_old_save(const std::string& text, SavedValues& values) {
    const std::string header = kHeader;
    if (text.compare(0, header.size(), header) != 0) return false;
    SavedValues read;
    size_t pos = header.size();
    while (pos < text.size()) {
        char kind = text[pos++];
        std::string key;
        if ((kind != 'i' && kind != 't') || !expect(text, pos, ' ') || !read_counted(text, pos, key) ||
            !expect(text, pos, ' '))
            return false;
        if (kind == 'i') {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) return false;
            int32_t v = 0;
            auto r = std::from_chars(text.data() + pos, text.data() + end, v);
            if (r.ec != std::errc() || r.ptr != text.data() + end) return false;
            read[key] = v;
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

Conversion convert_old_save(const std::string& path, host::Log& log) {
    Conversion out;
    const std::string quoted = "\"" + path + "\"";
    const std::string tmp = path + ".converting";

    // Only a plain file of a plausible size is read; anything else is the save opening's to judge.
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (ec || !fs::is_regular_file(st)) return out;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kLargestOldSave) return out;
    std::string text(static_cast<size_t>(size), '\0');
    {
        std::ifstream in(path, std::ios::binary);
        if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) return out;
    }
    if (text.rfind(kHeader, 0) != 0) return out;  // a SQLite save, or not the earlier format
    if (!decode_old_save(text, out.values)) {
        remove_conversion(tmp);
        out.result = Conversion::damaged;
        return out;
    }

    auto failed = [&](const std::string& why) {
        remove_conversion(tmp);
        out.result = Conversion::failed;
        out.why = why;
        log.warn("the saved game " + quoted + " of the browser's earlier format could not be converted (" +
                 why + "); it is left as it is and this visit keeps its progress in memory only");
        return out;
    };
    remove_conversion(tmp);
    {
        host::Log quiet;  // the new file's own lines say nothing the one below does not
        host::SaveOpening report;
        std::unique_ptr<host::Storage> save = host::open_storage(tmp, quiet, report);
        if (!report.on_disk)
            return failed(report.message.empty() ? "the new file cannot be made" : report.message);
        for (const auto& [key, value] : out.values) {
            if (const int32_t* i = std::get_if<int32_t>(&value))
                save->set_int(key, *i);
            else
                save->set_text(key, std::get<std::string>(value));
        }
        if (!save->problem().empty()) return failed(save->problem());
        // Every value read back from the file before it takes the old one's place.
        for (const auto& [key, value] : out.values)
            if (save->lookup(key) != value) return failed("the new file does not read back \"" + key + "\"");
    }
    remove_quietly(tmp + ".lock");
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return failed("it cannot take the old file's place");
    out.result = Conversion::converted;
    log.warn("the saved game " + quoted + " was converted from the browser's earlier format (" +
             std::to_string(out.values.size()) + " values)");
    return out;
}

}  // namespace platform_web
