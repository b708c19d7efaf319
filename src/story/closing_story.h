// closing_story.h: the closing story, played once, after the first win of the last stage. Its
// sentences (assets/text/ending.txt) are typed out like the opening story's; the continue button
// advances, the skip button leaves at once, and after the last sentence the player goes on to the
// stage map through the loading scene, where the win would have taken them. Everything runs on
// real time. Depends on host/, the loading flags, story/typewriter.h and story/text_files.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/storage.h"
#include "host/widgets.h"
#include "story/typewriter.h"

namespace game {

class ClosingStory final : public host::Behaviour {
public:
    host::Ref<host::Text> textDisplay;  // starts empty: the typewriter appends to what it holds
    std::vector<std::string> sentences;
    int32_t index = 0;
    float typingSpeed = 0;  // seconds of real time after each revealed text unit
    host::Ref<host::GameObject> continueButton;

    void activate() override;
    void update() override;

    void NextSentences();
    void SkipStory();

private:
    void TypeCurrent();
    void Finish();
    bool finished_ = false;
    Typewriter typewriter_;
};
HOST_FIELDS(ClosingStory, textDisplay, sentences, index, typingSpeed, continueButton);
HOST_OPERATIONS(ClosingStory, NextSentences, SkipStory);

// The file of the closing story's sentences, under <assets>/text/.
inline constexpr const char* kClosingStoryFile = "ending.txt";

// Whether winning this stage is the first win of the last stage, so the closing story is due:
// the save remembers it under "EndingSeen" once shown, and a new game forgets it.
bool closing_story_due(host::Storage& save, int32_t stage);
// Marks the closing story as shown.
void mark_closing_story_shown(host::Storage& save);

}  // namespace game
