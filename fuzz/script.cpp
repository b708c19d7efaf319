// script.cpp: libFuzzer target for the scenario-script parser. Any bytes must either parse into
// commands or give one bad line with a message; never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<platform_headless::Command> commands;
    platform_headless::ScriptError error;
    if (platform_headless::parse_script(text, commands, error)) {
        // Every command the parser accepts has its line, in order, and set/expect their value.
        int last = 0;
        for (const auto& c : commands) {
            if (c.line <= last || c.name.empty()) __builtin_trap();
            if ((c.name == "set" || c.name == "expect") != c.value.has_value()) __builtin_trap();
            last = c.line;
        }
    } else if (error.line <= 0 || error.message.empty()) {
        __builtin_trap();  // a refusal must say where and what was expected
    }
    // The word splitter on its own, on the first line.
    std::vector<platform_headless::Word> words;
    std::string problem;
    platform_headless::split_words(text.substr(0, text.find('\n')), words, problem);
    return 0;
}
