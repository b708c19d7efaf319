// story_manager.h: the opening story of a new game (the story scene). Four story parts are typed
// out sentence by sentence; the continue button advances, the skip button leaves at once. Between
// parts the panel hides for 2 seconds while the part-change animation plays; after part 4, or on
// skip, the fade animation gets its end signal and the name entry scene follows. Everything here
// runs on real time, so the story does not depend on the time scale.
// Depends on host/, story/typewriter.h and story/text_files.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/animator.h"
#include "host/behaviour.h"
#include "host/widgets.h"
#include "story/typewriter.h"

namespace game {

class StoryManager final : public host::Behaviour {
public:
    host::Ref<host::Text> textDisplay;   // starts empty: the typewriter appends to what it holds
    std::vector<std::string> sentences;  // the current story part
    int32_t index = 0;
    float typingSpeed = 0;    // seconds of real time after each revealed text unit
    int32_t StoryNumber = 0;  // 1 to 4
    host::Ref<host::GameObject> continueButton;
    host::Ref<host::GameObject> Story;               // the text panel
    host::Ref<host::Animator> ChangeStoryAnimation;  // "IsChangeStory1" .. "IsChangeStory3"
    host::Ref<host::Animator> FadeAnimation;         // "Isendstory"

    void activate() override;
    void update() override;

    void NextSentences();
    void SkipStory();

    host::Routine Type();
    host::Routine SpawnDialogue();

private:
    // The four parts' sentences, read from their files when the scene starts.
    std::array<std::vector<std::string>, 4> parts_;
    int32_t part_in_sentences_ = 0;
    Typewriter typewriter_;
};
HOST_FIELDS(StoryManager, textDisplay, sentences, index, typingSpeed, StoryNumber, continueButton, Story,
            ChangeStoryAnimation, FadeAnimation);
HOST_OPERATIONS(StoryManager, NextSentences, SkipStory);

}  // namespace game
