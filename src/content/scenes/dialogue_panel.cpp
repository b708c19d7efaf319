// dialogue_panel.cpp: the dialogue that opens every battle, drawn over the battle scene. A veil
// over the whole screen takes every tap while the dialogue shows, so nothing of the standing battle
// can be pressed; the dialogue box lies along the bottom over the card bar, with the continue
// button at its right end and the skip button above that end. The dialogue's sounds play on
// "DialogueSound". On the boss stage the battle music waits: the dialogue opens with the boss's
// own sound and, when it ends, plays the boss fight music once; the battle music then carries it
// on, looping.
#include <string>

#include "content/kit/menu_kit.h"
#include "content/presentation/music_handover.h"
#include "content/presentation/subtitle.h"
#include "content/presentation/typing_click.h"
#include "content/presentation/widen_with_view.h"
#include "content/scenes/scenes.h"
#include "host/game_api.h"
#include "host/sound.h"
#include "host/widgets.h"
#include "story/dialogue.h"
#include "story/text_files.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;

// Seconds of real time per text unit: just under two frames of 1/60 s, 30 units a second.
constexpr float kTypingSpeed = 0.03f;
constexpr int32_t kBossStage = 6;
// The boss fight music's length: 8 bars of 4 beats at 168 beats a minute (tools/gen_sounds.cpp).
constexpr float kBossMusicSeconds = 8 * 4 * 60.0f / 168;
}  // namespace

void add_dialogue(Scene& scene, GameObject& music) {
    GameObject& veil = scene.create("DialoguePanel");
    veil.add<host::Widget>().stretch = true;
    veil.add<host::Image>().color = {8, 6, 20, 110};  // no picture: a light veil that takes every tap

    // Over the whole card bar, from the mana bar to the gifts, on any screen's width.
    GameObject& box = kit::widget(scene, "DialogueBox", kit::kBottom, {0, -160, 0}, {1800, 290, 0}, &veil);
    auto& widen = scene.create("DialogueBoxWidth").add<WidenWithView>();
    widen.Widened = box;
    widen.base = 1800;
    auto& box_back = box.add<host::Image>();
    box_back.color = {10, 8, 28, 245};
    box_back.raycast_target = false;  // a backing: the veil under it takes the taps
    const TypedLabels labels = typed_labels(scene, "DialogueText", box, {-170, 0, 0}, 1380, 44);
    host::Text& label = *labels.thai;

    // Children of the box, hidden with the veil when the dialogue ends: placed from the box's right
    // end, so that they lie over the box on any screen, never beside it over the bar's gifts.
    GameObject& next = kit::button(scene, "ContinueButton", kit::ui(scene, "common.next"), {1, 0.5f, 0},
                                   {-190, 0, 0}, {300, 110, 0}, &box);
    next.set_active(false);  // shown once the sentence on screen is complete
    GameObject& skip = kit::button(scene, "SkipButton", kit::ui(scene, "common.skip"), {1, 0, 0},
                                   {-190, -75, 0}, {300, 110, 0}, &box);

    GameObject& sound = scene.create("DialogueSound");
    sound.add<host::SoundSource>().volume = 0.8f;

    GameObject& manager = scene.create("Dialogue");
    auto& dialogue = manager.add<game::Dialogue>();
    dialogue.textDisplay = label.object();
    dialogue.typingSpeed = kTypingSpeed;
    dialogue.continueButton = next;
    dialogue.Story = veil;
    dialogue.SoundManager = sound;
    dialogue.SoundBossfight = {"bgm_boss"};
    dialogue.SoundBossfightStory = {"boss_intro"};
    dialogue.SoundNormally = {"button"};
    next.require<host::Button>().bind(manager, "Dialogue.NextSentences");
    skip.require<host::Button>().bind(manager, "Dialogue.SkipStory");
    const int32_t stage = scene.game().storage().get_int("NumberOfStage");
    if (stage >= 1 && stage <= kBossStage)
        add_subtitle(scene, manager, *labels.english, {game::dialogue_file(stage)});

    GameObject& typing = scene.create("DialogueTyping");
    typing.add<host::SoundSource>().volume = 0.35f;
    auto& click = typing.add<TypingClick>();
    click.label = label.object();
    click.click = {"typing"};

    if (scene.game().storage().get_int("NumberOfStage") == kBossStage) {
        auto& source = music.require<host::SoundSource>();
        source.clip = {"bgm_boss"};
        source.loop = true;
        source.play_on_awake = false;
        auto& handover = music.add<MusicHandover>();
        handover.watched = sound;
        handover.clip = dialogue.SoundBossfight;
        handover.seconds = kBossMusicSeconds;
    }
}

}  // namespace content
