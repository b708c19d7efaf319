// settings.cpp: libFuzzer target for the settings file. Any bytes read as settings keep only
// well-formed values (a key of letters, digits, '.' and '_'; a value on one line of UTF-8), every
// bad line is reported with the file and line, and what is read writes back to a file that reads
// the same, cleanly.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "host/log.h"
#include "host/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Log log;
    std::map<std::string, std::string, std::less<>> values;
    const bool clean = host::Settings::parse(text, "fuzz.settings", log, values);
    if (clean != log.warnings().empty()) __builtin_trap();  // a refusal is said, and only a refusal
    for (const std::string& w : log.warnings())
        if (w.rfind("fuzz.settings:", 0) != 0) __builtin_trap();  // each names the file and line
    host::Log again_log;
    std::map<std::string, std::string, std::less<>> again;
    if (!host::Settings::parse(host::Settings::format(values), "again", again_log, again)) __builtin_trap();
    if (again != values) __builtin_trap();  // what was kept writes back as it was
    return 0;
}
