// languages.h: the languages of the interface. Each file <assets>/text/ui.<code>.txt is one
// language ("th" Thai, "en" English), every one with the same keys, so that another language is
// one more file. The game shows one of them, or "both": Thai with its English beside it, for a
// player learning either.
//
// Which one: the player's choice in the options, kept in the settings store under "language"
// (host/settings.h: beside the save, never in it, so a new game keeps it); until the player
// chooses, the device's: the first language the device prefers that the game has, else English.
// A choice the game does not have (a file of another version, a hand-edited value) is said once
// and the device's language shows.
//
// In both, a text is the Thai and the English joined: on one line as "ไทย · English" (paragraph
// by paragraph, when both have the same number of them; figures both end with, two spaces after
// the words, once: "พลังชีวิต · HP  {now}"), or the Thai above the English where a label has the
// room for two short lines and not for one long one.
//
// A key one language's file lacks shows the English text (or the key itself when English lacks it
// too), with a warning once per key; the tests hold every file to the full list of keys.
// Depends on host/ and story/text_files.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/assets.h"
#include "host/game_api.h"
#include "host/log.h"
#include "story/text_files.h"

namespace game {

inline constexpr std::string_view kThai = "th";
inline constexpr std::string_view kEnglish = "en";
inline constexpr std::string_view kBothLanguages = "both";  // Thai with English

// How the two texts of a key join when both languages show.
enum class Join : int32_t {
    dot = 0,    // "ไทย · English", paragraph by paragraph
    lines = 1,  // the Thai, a line break, the English
    thai = 2,   // the Thai alone: a caption with room for one short word
};

// "ui.th.txt" for "th".
std::string ui_file(std::string_view code);

// The codes of the ui.<code>.txt files in <assets>/text, sorted.
std::vector<std::string> ui_languages(const host::Assets& assets);

// The texts of one language's file, read the first time they are asked for and kept for the run
// (read again for another assets folder).
const UiTexts& ui_texts(const host::Assets& assets, std::string_view code, host::Log& log);

// The settings key of the player's choice.
inline constexpr std::string_view kLanguageSetting = "language";

// What the player can choose, in the order the language button goes through them: Thai, English,
// any other file's language, then both (when there are Thai and English files).
std::vector<std::string> language_choices(const host::Assets& assets);

// The language of a device that prefers `tags`, most preferred first (BCP 47 "th-TH", POSIX
// "th_TH.UTF-8"): the first whose language is one of `available`, else English.
std::string device_language(const std::vector<std::string>& tags, const std::vector<std::string>& available);

// The language the game shows now: the player's choice, else the device's.
std::string shown_language(host::GameApi& game);

// Keeps `language` (one of language_choices()) as the player's choice; false, with a warning,
// for another.
bool choose_language(host::GameApi& game, const std::string& language);

// A choice's own name, for its button: "ไทย", "English", "ไทย · English" for both.
std::string language_name(const host::Assets& assets, std::string_view language, host::Log& log);

// What keeps the languages from being whole: for each file, every key another file has and it
// lacks, as "<its path> has no text `<key>` (ui.<code>.txt has it)". Empty when each has every key.
std::vector<std::string> language_gaps(const host::Assets& assets, host::Log& log);

// The codes whose texts `language` shows, in the order they show: {"th"} for Thai, {"th", "en"}
// for both.
std::vector<std::string> shown_codes(std::string_view language);

// Two texts of one key joined as `join` says.
std::string join_languages(const std::string& thai, const std::string& english, Join join);

// One text per code of shown_codes(), in its order, made one as `join` says.
std::string join_shown(const std::vector<std::string>& texts, Join join = Join::dot);

// The text under `key` as `language` shows it.
std::string ui_text(const host::Assets& assets, std::string_view language, std::string_view key,
                    host::Log& log, Join join = Join::dot);

// The text under `key` in each language `language` shows, in order (one text, or two for both):
// for labels that set each language on its own line.
std::vector<std::string> ui_lines(const host::Assets& assets, std::string_view language, std::string_view key,
                                  host::Log& log);

}  // namespace game
