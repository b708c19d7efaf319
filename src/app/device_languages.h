// device_languages.h: the languages a desktop prefers, read from its locale the way programs that
// use gettext read it: the first of LC_ALL, LC_MESSAGES and LANG that is set names the locale
// ("th_TH.UTF-8"); LANGUAGE, a list apart by colons ("th:en"), goes before it, except in the C
// locale, which asks for no language at all. The game picks its language from them
// (game::device_language). The browser reads navigator.languages instead (platform/web).
// Depends on the standard library only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

// The tags, most preferred first, from variables read through `getenv` (null for one not set).
std::vector<std::string> locale_languages(const std::function<const char*(const char*)>& getenv);

// The same from the process's environment.
std::vector<std::string> locale_languages_from_environment();

}  // namespace app
