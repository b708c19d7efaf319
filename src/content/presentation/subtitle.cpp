// subtitle.cpp: the English under the typed Thai; see subtitle.h.
#include "content/presentation/subtitle.h"

#include "content/kit/menu_kit.h"
#include "host/game_api.h"
#include "story/closing_story.h"
#include "story/dialogue.h"
#include "story/languages.h"
#include "story/story_manager.h"
#include "story/text_files.h"

namespace content {

namespace {

constexpr std::string_view kSpeaker = " : ";  // between a speaker and the words

// The labels' sizes: room for two lines of each language.
constexpr float kThaiLines = 3.1f;  // times the Thai size: two lines at the fonts' line height
constexpr float kEnglishPx = kit::kReadPx;
constexpr float kEnglishHeight = 136;  // two lines of kEnglishPx
constexpr host::Color kEnglishInk{196, 206, 232, 255};

// The teller's sentence on screen: its list, its place in it, and which file the list came from.
struct Telling {
    const std::vector<std::string>* sentences = nullptr;
    int32_t index = 0;
    size_t file = 0;
    const host::Text* shown = nullptr;
};

template <class Teller>
Telling telling_of(const Teller& t, size_t file) {
    return {&t.sentences, t.index, file, t.textDisplay ? &*t.textDisplay : nullptr};
}

Telling telling(const host::GameObject& teller) {
    if (auto* s = teller.get<game::StoryManager>())
        return telling_of(*s, s->StoryNumber >= 1 ? static_cast<size_t>(s->StoryNumber - 1) : 0);
    if (auto* d = teller.get<game::Dialogue>()) return telling_of(*d, 0);
    if (auto* c = teller.get<game::ClosingStory>()) return telling_of(*c, 0);
    return {};
}

// The longest start of `s` of at most `bytes` bytes that ends on a whole character.
std::string whole_characters(const std::string& s, size_t bytes) {
    if (bytes >= s.size()) return s;
    while (bytes > 0 && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) --bytes;
    return s.substr(0, bytes);
}

}  // namespace

std::string translation_file(const std::string& thai_file, const std::string& code) {
    const std::string ext = ".txt";
    if (thai_file.size() >= ext.size() && thai_file.ends_with(ext))
        return thai_file.substr(0, thai_file.size() - ext.size()) + "." + code + ext;
    return thai_file + "." + code;
}

std::string subtitle_language(const std::string& language) {
    if (language == game::kThai) return {};
    if (language == game::kBothLanguages) return std::string(game::kEnglish);
    return language;
}

std::string subtitle_for(const std::string& sentence, const std::string& typed, const std::string& english) {
    if (typed.empty() || sentence.empty() || !sentence.starts_with(typed)) return {};
    std::string line = english;
    // The player's line: the Thai carries the name in front of " : ".
    if (line.starts_with(kSpeaker)) {
        const size_t speaker = sentence.find(kSpeaker);
        if (speaker != std::string::npos) line = sentence.substr(0, speaker) + line;
    }
    if (typed.size() >= sentence.size()) return line;
    const double done = static_cast<double>(typed.size()) / static_cast<double>(sentence.size());
    return whole_characters(line, static_cast<size_t>(done * static_cast<double>(line.size())));
}

TypedLabels typed_labels(host::Scene& scene, const std::string& thai_name, host::GameObject& box,
                         host::Vec3 at, float width, float thai_px) {
    TypedLabels labels;
    // Two lines of Thai, then two of English.
    labels.thai = &kit::text_box(scene, thai_name, "", kit::kCentre, {at.x, at.y - kEnglishHeight / 2, 0},
                                 {width, thai_px * kThaiLines, 0}, thai_px, kit::kInk, 0, &box);
    labels.thai->valign = 0;  // a second line starts below the first without moving it
    labels.english = &kit::text_box(scene, thai_name + "English", "", kit::kCentre,
                                    {at.x, at.y + thai_px * kThaiLines / 2, 0}, {width, kEnglishHeight, 0},
                                    kEnglishPx, kEnglishInk, 0, &box);
    labels.english->valign = 0;
    return labels;
}

void add_subtitle(host::Scene& scene, host::GameObject& teller, host::Text& english,
                  std::vector<std::string> thai_files) {
    auto& subtitle = scene.create(teller.name() + "Subtitle").add<Subtitle>();
    subtitle.teller = teller;
    subtitle.label = english;
    subtitle.files = std::move(thai_files);
}

void Subtitle::activate() {
    english_.clear();
    const std::string code = subtitle_language(game::shown_language(engine()));
    for (const std::string& file : files)
        english_.push_back(code.empty() ? std::vector<std::string>{}
                                        : game::load_sentences(engine().assets(),
                                                               translation_file(file, code), engine().log()));
    label->text.clear();
}

void Subtitle::update() {
    const Telling t = telling(*teller);
    std::string text;
    if (t.sentences && t.shown && t.file < english_.size() && t.index >= 0 &&
        static_cast<size_t>(t.index) < t.sentences->size() &&
        static_cast<size_t>(t.index) < english_[t.file].size())
        text = subtitle_for((*t.sentences)[static_cast<size_t>(t.index)], t.shown->text,
                            english_[t.file][static_cast<size_t>(t.index)]);
    if (label->text != text) label->text = std::move(text);
}

}  // namespace content

HOST_REGISTER(content::Subtitle);
