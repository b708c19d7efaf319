// device_languages.cpp: reading the locale's languages.
#include "app/device_languages.h"

#include <cstdlib>
#include <string_view>

namespace app {

std::vector<std::string> locale_languages(const std::function<const char*(const char*)>& getenv) {
    auto value = [&](const char* name) -> std::string_view {
        const char* v = getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (!value(name).empty()) {
            locale = value(name);
            break;
        }
    // The C locale (and no locale at all) asks for no language: the game's own first one shows.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {};
    std::vector<std::string> tags;
    for (std::string_view list = value("LANGUAGE"); !list.empty();) {
        const size_t colon = list.find(':');
        if (std::string_view tag = list.substr(0, colon); !tag.empty()) tags.emplace_back(tag);
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    tags.emplace_back(locale);
    return tags;
}

std::vector<std::string> locale_languages_from_environment() {
    return locale_languages([](const char* name) { return std::getenv(name); });
}

}  // namespace app
