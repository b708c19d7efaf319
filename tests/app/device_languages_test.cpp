// Tests of the desktop's languages, read from its locale as gettext reads it.
#include "app/device_languages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(LocaleLanguages, ComeFromTheLocaleAndTheLanguageList) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::vector<std::string> tags;
    } cases[] = {
        {{{"LANG", "th_TH.UTF-8"}}, {"th_TH.UTF-8"}},
        {{{"LANG", "en_US.UTF-8"}}, {"en_US.UTF-8"}},
        // LC_ALL before LC_MESSAGES before LANG; an empty one counts as unset.
        {{{"LC_ALL", "th_TH.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"th_TH.UTF-8"}},
        {{{"LC_MESSAGES", "th_TH"}, {"LANG", "en_US.UTF-8"}}, {"th_TH"}},
        {{{"LC_ALL", ""}, {"LANG", "th_TH.UTF-8"}}, {"th_TH.UTF-8"}},
        // LANGUAGE's list goes first, empty entries skipped...
        {{{"LANGUAGE", "th:en::fr"}, {"LANG", "en_US.UTF-8"}}, {"th", "en", "fr", "en_US.UTF-8"}},
        // ... but the C locale asks for no language at all, whatever the list says.
        {{{"LANGUAGE", "th"}, {"LANG", "C"}}, {}},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "th_TH.UTF-8"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        const auto tags = app::locale_languages([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(tags, c.tags) << shown;
    }
}

}  // namespace
