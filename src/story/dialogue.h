// dialogue.h: the short dialogue that opens every battle. It stops the battle (time scale 0),
// types its stage's sentences with the story's typewriter on real time, and on its last continue
// or on skip sets the time scale back to 1 and hides its panel. The player's own lines carry the
// saved player name. Stage 6, the boss stage, opens with its own sound and switches to the boss
// fight sound when the dialogue ends. Depends on host/, story/typewriter.h and story/text_files.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/sound.h"
#include "host/widgets.h"
#include "story/typewriter.h"

namespace game {

class Dialogue final : public host::Behaviour {
public:
    host::Ref<host::Text> textDisplay;   // starts empty
    std::vector<std::string> sentences;  // the dialogue of the current stage
    int32_t index = 0;
    float typingSpeed = 0;  // seconds of real time after each revealed text unit
    int32_t Number = 0;     // "NumberOfStage" as read when the battle starts
    host::Ref<host::GameObject> continueButton;
    host::Ref<host::GameObject> Story;         // the dialogue panel
    host::Ref<host::GameObject> SoundManager;  // its sound source plays the dialogue's sounds
    host::SoundClip SoundBossfight;            // stage 6, when the dialogue ends
    host::SoundClip SoundBossfightStory;       // stage 6, when the dialogue begins
    host::SoundClip SoundNormally;             // stages 1 to 5, when the dialogue begins

    void activate() override;
    void update() override;

    void NextSentences();
    void SkipStory();

    host::Routine Type();

    // The sentences of a stage's dialogue as written in its file, with `player_name` in front of
    // each of the player's lines (those that begin with " : ").
    static std::vector<std::string> Build(const std::vector<std::string>& lines,
                                          const std::string& player_name);

private:
    void EndDialogue();
    Typewriter typewriter_;
};
HOST_FIELDS(Dialogue, textDisplay, sentences, index, typingSpeed, Number, continueButton, Story, SoundManager,
            SoundBossfight, SoundBossfightStory, SoundNormally);
HOST_OPERATIONS(Dialogue, NextSentences, SkipStory);

}  // namespace game
