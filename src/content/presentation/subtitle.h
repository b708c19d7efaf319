// subtitle.h: the English line under a typed Thai sentence (the opening story, the battle's
// dialogue, the closing story). The Thai is typed in every language; the line under it is in the
// language the game shows (English for both), and there is none when it shows Thai. It follows
// the teller's sentence, whichever of StoryManager, Dialogue or ClosingStory `teller` carries: its
// translation, line for line from the teller's own files with ".en.txt" (".<language>.txt") in
// place of ".txt", appears as far as the Thai is typed, in proportion, and whole once the Thai is.
// A line that is the player's own (" : " first) takes the name the Thai sentence carries. A
// missing file is reported once and leaves the subtitle empty.
// Depends on host/, the three tellers, story/text_files.h and story/languages.h.
#pragma once

#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace content {

class Subtitle final : public host::Behaviour {
public:
    host::Ref<host::GameObject> teller;
    host::Ref<host::Text> label;
    std::vector<std::string> files;  // the teller's Thai files: by story part, or the one file

    void activate() override;
    void update() override;

private:
    std::vector<std::vector<std::string>> english_;  // by file, line for line
};
HOST_FIELDS(Subtitle, teller, label, files);

// The two labels of a box that shows a typed sentence: the Thai on top, `thai_px` high, and its
// English below, both left-aligned and starting at the top, inside `box` at `at` (its centre).
struct TypedLabels {
    host::Text* thai = nullptr;
    host::Text* english = nullptr;
};
TypedLabels typed_labels(host::Scene& scene, const std::string& thai_name, host::GameObject& box,
                         host::Vec3 at, float width, float thai_px);

// Adds the subtitle of `teller`'s sentences, drawn by `english`.
void add_subtitle(host::Scene& scene, host::GameObject& teller, host::Text& english,
                  std::vector<std::string> thai_files);

// The file beside a Thai sentence file in another language: "story_1.txt" and "en" give
// "story_1.en.txt".
std::string translation_file(const std::string& thai_file, const std::string& code);

// The language of the line under the Thai when the game shows `language`; empty for none.
std::string subtitle_language(const std::string& language);

// The part of `english` to show when `typed` of the Thai `sentence` is typed, `name` in front of a
// player's line. Apart for the tests.
std::string subtitle_for(const std::string& sentence, const std::string& typed, const std::string& english);

}  // namespace content
