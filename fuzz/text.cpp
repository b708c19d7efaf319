// text.cpp: libFuzzer target for the story's and the dialogue's sentence files. Any bytes give
// sentences that are valid UTF-8 (bad bytes reported with their line and replaced), and every
// prefix the typewriter reveals converts back without a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/log.h"
#include "story/text_files.h"
#include "story/typewriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Log log;
    size_t index = 0;
    for (std::string sentence : game::parse_sentences(text, "fuzz.txt", log)) {
        if (!game::clean_utf8(sentence)) __builtin_trap();  // a sentence given out is clean UTF-8
        std::u16string units = game::utf8_to_utf16(sentence);
        // The reveal of the first sentences, unit by unit (all of them would be slow, not wiser).
        for (size_t n = 0; index < 2 && n <= units.size() && n < 64; ++n) {
            std::string prefix = game::utf16_to_utf8(std::u16string_view(units).substr(0, n));
            if (!game::clean_utf8(prefix)) __builtin_trap();
        }
        if (game::utf16_to_utf8(units) != sentence) __builtin_trap();  // the whole sentence round-trips
        ++index;
    }
    // The raw converters on their own, on bytes that may not be UTF-8 at all.
    std::u16string units = game::utf8_to_utf16(text);
    std::string back = game::utf16_to_utf8(units);
    if (!game::clean_utf8(back)) __builtin_trap();
    return 0;
}
