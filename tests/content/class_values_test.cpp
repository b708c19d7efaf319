// The list of the class-level values that outlive scene loads (class_values.h) holds every one the
// game's classes declare: one left out would be missing from the state hash.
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
    // (an object id, which a new engine cannot meet again).
    const std::set<std::string> bookkeeping = {"LoadedIn"};
    // A class keeps its class-level values in a struct of its own, reached through
    // `class_values<Struct>()`; a member is "TYPE NAME = ...;" or "TYPE NAME;".
    const std::regex keeper(R"(class_values<(\w+)>)");
    const std::regex member(R"(\n\s*[\w:<>]+\s+(\w+)\s*(=[^;]*)?;)");
    size_t found = 0;
    for (const char* folder : {"state", "battle", "meta", "story", "menus", "content"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src / folder)) {
            if (entry.path().extension() != ".h") continue;
            const std::string text = text_of(entry.path());
            for (std::sregex_iterator k(text.begin(), text.end(), keeper), end; k != end; ++k) {
                const size_t open = text.find("struct " + (*k)[1].str() + " {");
                ASSERT_NE(open, std::string::npos) << "the struct " << (*k)[1] << " in " << entry.path();
                const size_t close = text.find("\n    };", open);
                ASSERT_NE(close, std::string::npos);
                const std::string body = text.substr(open, close - open);
                for (std::sregex_iterator m(body.begin(), body.end(), member); m != end; ++m) {
                    const std::string name = (*m)[1];
                    ++found;
                    if (bookkeeping.count(name)) continue;
                    EXPECT_NE(list.find("." + name + ")"), std::string::npos)
                        << name << " (" << entry.path().filename().string() << ") is not in class_values.h";
                }
            }
        }
    EXPECT_GE(found, 8u) << "the search finds the loading flags and the currency totals";
}

}  // namespace
