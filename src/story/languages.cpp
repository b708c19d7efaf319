// languages.cpp: the interface's language files and how two of them join.
#include "story/languages.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace game {

namespace {

constexpr std::string_view kDot = " · ";
constexpr std::string_view kFilePrefix = "ui.";
constexpr std::string_view kFileSuffix = ".txt";
// A leading mark both languages carry ("‹ " of a back sign) is written once: "‹ กลับ · Back".
constexpr std::string_view kBackMark = "\xE2\x80\xB9 ";
// Figures after a caption, two spaces after it, that both languages end with are written once:
// "พลังชีวิต · HP  {now} › {next}".
constexpr std::string_view kFiguresGap = "  ";

std::vector<std::string_view> paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        const size_t end = text.find('\n');
        out.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return out;
        text.remove_prefix(end + 1);
    }
}

bool good_code(std::string_view code) {
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace

std::string ui_file(std::string_view code) {
    return std::string(kFilePrefix) + std::string(code) + std::string(kFileSuffix);
}

namespace {

// Each language file of each assets folder, read when first asked for. Kept for the whole run
// (the files do not change under a running game) and shared by every engine of the process, on
// any thread: a look-up here takes the lock, and a file once read never moves or changes.
struct TextCache {
    std::mutex lock;
    std::map<std::string, std::map<std::string, UiTexts, std::less<>>, std::less<>> folders;
};
TextCache& text_cache() {
    static auto* cache = new TextCache;  // never destroyed: texts stay readable to the end
    return *cache;
}

std::vector<std::string> list_languages(const host::Assets& assets) {
    std::vector<std::string> codes;
    for (const std::string& name : assets.list(host::AssetKind::text)) {
        if (!name.starts_with(kFilePrefix) || !name.ends_with(kFileSuffix)) continue;
        const std::string code =
            name.substr(kFilePrefix.size(), name.size() - kFilePrefix.size() - kFileSuffix.size());
        if (good_code(code)) codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

}  // namespace

std::vector<std::string> ui_languages(const host::Assets& assets) {
    // Asked for at every text a scene builds, and every frame by the save's notice: each thread
    // lists a folder once and keeps the list, so that the question takes no lock (engines on
    // threads side by side would wait on each other every frame).
    if (assets.root().empty()) return list_languages(assets);
    thread_local std::map<std::string, std::vector<std::string>, std::less<>> listed;
    auto it = listed.find(assets.root());
    if (it == listed.end()) it = listed.emplace(assets.root(), list_languages(assets)).first;
    return it->second;
}

const UiTexts& ui_texts(const host::Assets& assets, std::string_view code, host::Log& log) {
    // Each thread notes the files it was given, so that a scene's many texts take the lock once
    // per file and thread.
    thread_local std::map<std::string, std::map<std::string, const UiTexts*, std::less<>>, std::less<>> seen;
    auto folder = seen.find(assets.root());
    if (folder == seen.end())
        folder = seen.emplace(assets.root(), std::map<std::string, const UiTexts*, std::less<>>{}).first;
    if (auto known = folder->second.find(code); known != folder->second.end()) return *known->second;
    TextCache& cache = text_cache();
    std::lock_guard<std::mutex> hold(cache.lock);
    std::map<std::string, UiTexts, std::less<>>& files = cache.folders[assets.root()];
    auto it = files.find(code);
    if (it == files.end())
        it = files.emplace(std::string(code), UiTexts::load(assets, ui_file(code), log)).first;
    folder->second.emplace(std::string(code), &it->second);
    return it->second;
}

std::vector<std::string> language_gaps(const host::Assets& assets, host::Log& log) {
    const std::vector<std::string> codes = ui_languages(assets);
    std::vector<std::string> gaps;
    for (const std::string& code : codes) {
        const UiTexts& texts = ui_texts(assets, code, log);
        const std::string& file = texts.file();
        std::vector<std::string> missing;  // each key once, from the first file that has it
        for (const std::string& other : codes) {
            if (other == code) continue;
            for (const std::string& key : ui_texts(assets, other, log).keys()) {
                if (texts.has(key) || std::find(missing.begin(), missing.end(), key) != missing.end())
                    continue;
                missing.push_back(key);
                gaps.push_back(file + " has no text `" + key + "` (" + ui_file(other) + " has it)");
            }
        }
    }
    return gaps;
}

std::vector<std::string> language_choices(const host::Assets& assets) {
    std::vector<std::string> codes = ui_languages(assets);
    const auto has = [&](std::string_view code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    std::vector<std::string> choices;
    for (std::string_view first : {kThai, kEnglish})
        if (has(first)) choices.emplace_back(first);
    for (const std::string& code : codes)
        if (code != kThai && code != kEnglish) choices.push_back(code);
    if (has(kThai) && has(kEnglish)) choices.emplace_back(kBothLanguages);
    return choices;
}

namespace {

// The language part of a tag, in lower case: "th" of "th-TH", "th_TH.UTF-8" and "TH".
std::string primary_subtag(std::string_view tag) {
    const size_t end = tag.find_first_of("-_.@");
    std::string code(tag.substr(0, end));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return code;
}

}  // namespace

std::string device_language(const std::vector<std::string>& tags, const std::vector<std::string>& available) {
    for (const std::string& tag : tags) {
        const std::string code = primary_subtag(tag);
        if (std::find(available.begin(), available.end(), code) != available.end()) return code;
    }
    return std::string(kEnglish);
}

std::string shown_language(host::GameApi& game) {
    const std::string chosen = game.settings().get(kLanguageSetting);
    if (!chosen.empty()) {
        const std::vector<std::string> choices = language_choices(game.assets());
        if (std::find(choices.begin(), choices.end(), chosen) != choices.end()) return chosen;
        std::string expected;
        for (const std::string& c : choices) expected += (expected.empty() ? "" : ", ") + c;
        game.log().warn_once("language " + chosen, "the settings' language \"" + chosen +
                                                       "\" is not one this game has (expected one of " +
                                                       expected + "); the device's language is shown");
    }
    return device_language(game.device_languages(), ui_languages(game.assets()));
}

bool choose_language(host::GameApi& game, const std::string& language) {
    const std::vector<std::string> choices = language_choices(game.assets());
    if (std::find(choices.begin(), choices.end(), language) == choices.end()) {
        std::string expected;
        for (const std::string& c : choices) expected += (expected.empty() ? "" : ", ") + c;
        game.log().warn("no language \"" + language + "\" to choose (expected one of " + expected + ")");
        return false;
    }
    game.settings().set(std::string(kLanguageSetting), language);
    return true;
}

std::string language_name(const host::Assets& assets, std::string_view language, host::Log& log) {
    std::vector<std::string> names;
    for (const std::string& code : shown_codes(language))
        names.push_back(ui_text(assets, code, "language.name", log));
    return join_shown(names);
}

std::vector<std::string> shown_codes(std::string_view language) {
    if (language == kBothLanguages) return {std::string(kThai), std::string(kEnglish)};
    return {std::string(language)};
}

std::string join_languages(const std::string& thai, const std::string& english, Join join) {
    if (thai.empty()) return english;
    if (english.empty() || english == thai) return thai;
    std::string_view en = english;
    if (thai.starts_with(kBackMark) && en.starts_with(kBackMark)) en.remove_prefix(kBackMark.size());
    if (join == Join::thai) return thai;
    if (join == Join::lines) return thai + "\n" + std::string(en);
    if (const size_t th_gap = thai.find(kFiguresGap), en_gap = en.find(kFiguresGap);
        th_gap != std::string::npos && en_gap != std::string_view::npos &&
        std::string_view(thai).substr(th_gap) == en.substr(en_gap))
        return thai.substr(0, th_gap) + std::string(kDot) + std::string(en);
    const auto th_parts = paragraphs(thai), en_parts = paragraphs(en);
    if (th_parts.size() != en_parts.size()) return thai + std::string(kDot) + std::string(en);
    std::string out;
    for (size_t i = 0; i < th_parts.size(); ++i) {
        if (i > 0) out += '\n';
        out += std::string(th_parts[i]) + std::string(kDot) + std::string(en_parts[i]);
    }
    return out;
}

std::string join_shown(const std::vector<std::string>& texts, Join join) {
    if (texts.empty()) return {};
    if (texts.size() == 1) return texts[0];
    return join_languages(texts[0], texts[1], join);
}

namespace {

// The text of one language's file, English where the file lacks the key.
std::string text_in(const host::Assets& assets, std::string_view code, std::string_view key, host::Log& log) {
    const UiTexts& texts = ui_texts(assets, code, log);
    if (texts.has(key) || code == kEnglish) return texts.get(key, log);
    const UiTexts& english = ui_texts(assets, kEnglish, log);
    if (!english.has(key)) return texts.get(key, log);
    log.warn_once(
        "ui text " + std::string(code) + " " + std::string(key),
        texts.file() + " has no text `" + std::string(key) + "`; the English one is shown in its place");
    return english.get(key, log);
}

}  // namespace

std::string ui_text(const host::Assets& assets, std::string_view language, std::string_view key,
                    host::Log& log, Join join) {
    if (language == kBothLanguages)
        return join_languages(text_in(assets, kThai, key, log), text_in(assets, kEnglish, key, log), join);
    return text_in(assets, language, key, log);
}

std::vector<std::string> ui_lines(const host::Assets& assets, std::string_view language, std::string_view key,
                                  host::Log& log) {
    std::vector<std::string> lines;
    for (const std::string& code : shown_codes(language)) lines.push_back(text_in(assets, code, key, log));
    return lines;
}

}  // namespace game
