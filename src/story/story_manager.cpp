// story_manager.cpp: the story's sentence and part steps.
#include "story/story_manager.h"

#include "host/game_api.h"
#include "state/scene_ids.h"
#include "story/text_files.h"
#include "story/typewriter.h"

namespace game {

namespace {
// Plays the story as four lists of sentences. activate() loads all four and types the first;
// NextSentences() advances index and, at the end of a part, only raises StoryNumber, after which
// update() swaps in the matching list. The last part and the skip button both lead to name entry.
constexpr double kPartChangeSeconds = 2.0;  // real time the panel stays hidden between parts
}

void StoryManager::activate() {
    // Parts count from 1 and slots from 0, so part 4 lands in parts_[3].
    for (int part = 1; part <= 4; ++part)
        parts_[part - 1] = load_sentences(engine().assets(), story_file(part), engine().log());
    StoryNumber = 1;
    sentences = parts_[0];
    part_in_sentences_ = 1;
    continueButton->set_active(false);
    Story->set_active(true);
    start(Type());
}

void StoryManager::update() {
    // Parts 2 to 4 take over the list in the first frame after the part number changes.
    if (StoryNumber >= 2 && StoryNumber <= 4 && part_in_sentences_ != StoryNumber) {
        // When StoryNumber goes from 1 to 2, part_in_sentences_ is still 1, so parts_[1] is copied
        // once; afterwards both are 2 and later frames skip the copy.
        sentences = parts_[StoryNumber - 1];
        part_in_sentences_ = StoryNumber;
    }
    if (index >= 0 && static_cast<size_t>(index) < sentences.size() && textDisplay->text == sentences[index])
        continueButton->set_active(true);
}

void StoryManager::NextSentences() {
    continueButton->set_active(false);
    const int32_t last = static_cast<int32_t>(sentences.size()) - 1;
    if (index < last) {
        ++index;
        textDisplay->text.clear();
        start(Type());
        return;
    }
    // Only the last sentence may end a part; an index outside the list changes nothing.
    if (index != last) return;
    Story->set_active(false);
    switch (StoryNumber) {
        case 1:
            ChangeStoryAnimation->set_bool("IsChangeStory1", true);
            StoryNumber = 2;
            break;
        case 2:
            ChangeStoryAnimation->set_bool("IsChangeStory2", true);
            StoryNumber = 3;
            break;
        case 3:
            ChangeStoryAnimation->set_bool("IsChangeStory3", true);
            StoryNumber = 4;
            break;
        case 4:
            FadeAnimation->set_bool("Isendstory", true);
            // Returns right after this, since the reset below only prepares a following part.
            engine().load_scene(scenes::kNameEntry);
            return;
        default:
            return;
    }
    // Must go back to 0 because index still points at the old part's last sentence, while update()
    // will soon put another list under it.
    index = 0;
    start(SpawnDialogue());
    textDisplay->text.clear();
    continueButton->set_active(true);
}

void StoryManager::SkipStory() {
    Story->set_active(false);
    FadeAnimation->set_bool("Isendstory", true);
    engine().load_scene(scenes::kNameEntry);
}

host::Routine StoryManager::Type() {
    std::u16string units;
    if (index >= 0 && static_cast<size_t>(index) < sentences.size()) units = utf8_to_utf16(sentences[index]);
    return typewriter_.type(time(), textDisplay, std::move(units), typingSpeed);
}

host::Routine StoryManager::SpawnDialogue() {
    Story->set_active(false);
    // Waits on real time, so the panel returns whatever the time scale is.
    co_await host::wait_real(kPartChangeSeconds);
    Story->set_active(true);
}

}  // namespace game

HOST_REGISTER(game::StoryManager);
