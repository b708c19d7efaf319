// dialogue.cpp: the battle dialogue's steps.
#include "story/dialogue.h"

#include "host/game_api.h"
#include "story/text_files.h"
#include "story/typewriter.h"

namespace game {

namespace {
// Runs the dialogue in front of a battle. activate() freezes game time, picks the sentences and
// starts typing; update() offers the continue button once the shown text equals the current
// sentence, and NextSentences() steps through index until EndDialogue() lets the battle run.
constexpr int32_t kBossStage = 6;
constexpr std::string_view kPlayerLine = " : ";
}  // namespace

std::vector<std::string> Dialogue::Build(const std::vector<std::string>& lines,
                                         const std::string& player_name) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    // For the player name "Ann", " : Hello" becomes "Ann : Hello"; other lines pass unchanged.
    for (const std::string& line : lines)
        out.push_back(line.starts_with(kPlayerLine) ? player_name + line : line);
    return out;
}

void Dialogue::activate() {
    engine().set_time_scale(0);
    host::Storage& store = engine().storage();
    Number = store.get_int("NumberOfStage");
    if (Number >= 1 && Number <= kBossStage) {
        const std::vector<std::string> lines =
            load_sentences(engine().assets(), dialogue_file(Number), engine().log());
        host::SoundSource& source = SoundManager->require<host::SoundSource>();
        source.play_once(Number == kBossStage ? SoundBossfightStory : SoundNormally);
        sentences = Build(lines, store.get_text("Playernames"));
    }
    // Any other stage number keeps the list the scene set up.
    Story->set_active(true);
    start(Type());
}

void Dialogue::update() {
    // Compares with the sentence after Build(), so the name in front has to be typed out too.
    if (index >= 0 && static_cast<size_t>(index) < sentences.size() && textDisplay->text == sentences[index])
        continueButton->set_active(true);
}

void Dialogue::NextSentences() {
    continueButton->set_active(false);
    // With three sentences last is 2: presses at index 0 and 1 type the next one, and the press at
    // 2 ends the dialogue.
    const int32_t last = static_cast<int32_t>(sentences.size()) - 1;
    if (index < last) {
        ++index;
        textDisplay->text.clear();
        start(Type());
    } else if (index == last) {
        EndDialogue();
    }
}

void Dialogue::SkipStory() {
    EndDialogue();
}

void Dialogue::EndDialogue() {
    engine().set_time_scale(1);
    if (Number == kBossStage) {
        host::SoundSource& source = SoundManager->require<host::SoundSource>();
        // Stops the source first, so the opening sound does not run on under the fight sound.
        source.stop();
        source.play_once(SoundBossfight);
    }
    Story->set_active(false);
}

host::Routine Dialogue::Type() {
    std::u16string units;
    // An index outside the list leaves units empty, so nothing is read out of bounds.
    if (index >= 0 && static_cast<size_t>(index) < sentences.size()) units = utf8_to_utf16(sentences[index]);
    return typewriter_.type(time(), textDisplay, std::move(units), typingSpeed);
}

}  // namespace game

HOST_REGISTER(game::Dialogue);
