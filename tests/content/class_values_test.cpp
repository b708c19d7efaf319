// The list of the class-level values that outlive scene loads (class_values.h) holds every one the
// game's classes declare: one left out would be missing from the state hash, and a second run in
// the same process would start from the first one's value.
#include "content/class_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string text_of(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ClassValues, EveryClassLevelValueOfTheGameIsListed) {
    const std::filesystem::path src = std::filesystem::path(RIFTLINE_TEST_DIR).parent_path() / "src";
    const std::string list = text_of(src / "content" / "class_values.h");
    // Not values of the game's rules: the coin display's note of the scene it loaded the totals in
    // (an object id, never reused, so a new run cannot meet the old one).
    const std::set<std::string> bookkeeping = {"LoadedIn"};
    // A class-level variable: "static inline TYPE NAME" that is not a constant.
    const std::regex value(R"(static\s+inline\s+(?!constexpr|const\b)[\w:<>]+\s+(\w+)\s*[=;{])");
    size_t found = 0;
    for (const char* folder : {"state", "battle", "meta", "story", "menus", "content"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src / folder)) {
            if (entry.path().extension() != ".h") continue;
            const std::string text = text_of(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), value), end; m != end; ++m) {
                const std::string name = (*m)[1];
                ++found;
                if (bookkeeping.count(name)) continue;
                EXPECT_NE(list.find("::" + name + ")"), std::string::npos)
                    << name << " (" << entry.path().filename().string() << ") is not in class_values.h";
            }
        }
    EXPECT_GE(found, 8u) << "the search finds the loading flags and the currency totals";
}

}  // namespace
