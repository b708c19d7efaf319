// closing_story.cpp: typed sentences, then the stage map through the loading scene.
#include "story/closing_story.h"

#include "host/game_api.h"
#include "state/loading.h"
#include "state/scene_ids.h"
#include "story/text_files.h"
#include "story/typewriter.h"

namespace game {

namespace {
constexpr int32_t kLastStage = 6;
constexpr const char* kSeenKey = "EndingSeen";
}  // namespace

bool closing_story_due(host::Storage& save, int32_t stage) {
    return stage == kLastStage && save.get_int(kSeenKey) == 0;
}

void mark_closing_story_shown(host::Storage& save) {
    save.set_int(kSeenKey, 1);
}

void ClosingStory::activate() {
    sentences = load_sentences(engine().assets(), kClosingStoryFile, engine().log());
    index = 0;
    // Without its file there is nothing to type: the continue button leaves at once.
    continueButton->set_active(sentences.empty());
    TypeCurrent();
}

void ClosingStory::update() {
    if (index >= 0 && static_cast<size_t>(index) < sentences.size() && textDisplay->text == sentences[index])
        continueButton->set_active(true);
}

void ClosingStory::TypeCurrent() {
    textDisplay->text.clear();
    if (index < 0 || static_cast<size_t>(index) >= sentences.size()) return;
    start(typewriter_.type(time(), textDisplay, utf8_to_utf16(sentences[index]), typingSpeed));
}

void ClosingStory::NextSentences() {
    continueButton->set_active(false);
    if (index + 1 < static_cast<int32_t>(sentences.size())) {
        ++index;
        TypeCurrent();
        return;
    }
    Finish();
}

void ClosingStory::SkipStory() {
    Finish();
}

// Where the win was going: the stage map, through the loading scene.
void ClosingStory::Finish() {
    if (finished_) return;
    finished_ = true;
    Loading::SetFlags(engine(), false, false, true, false, false, false);
    engine().load_scene(scenes::kLoading);
}

}  // namespace game

HOST_REGISTER(game::ClosingStory);
