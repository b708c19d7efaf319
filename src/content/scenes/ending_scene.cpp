// ending_scene.cpp: the closing story, after the first win of the last stage. The last story
// picture fills the view; the text panel along the bottom holds the typewriter's label, with the
// continue button at its right end and the skip button in the top right corner, as in the opening
// story.
#include <string>

#include "content/controls/key_shortcut.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/subtitle.h"
#include "content/presentation/typing_click.h"
#include "content/presentation/widen_with_view.h"
#include "content/scenes/scenes.h"
#include "host/sound.h"
#include "host/widgets.h"
#include "story/closing_story.h"

namespace content {

namespace {
constexpr float kTypingSpeed = 0.03f;  // as the opening story's: 30 units a second
}

void build_ending(host::Scene& scene) {
    scene.camera.background = {0, 0, 0, 255};
    kit::backdrop(scene, "story_4");

    host::GameObject& music = scene.create("StoryMusic");
    auto& source = music.add<host::SoundSource>();
    source.clip = {"bgm_menu"};
    source.loop = true;
    source.play_on_awake = true;
    source.volume = 0.4f;

    host::GameObject& panel = kit::widget(scene, "StoryPanel", kit::kBottom, {0, -170, 0}, {1760, 280, 0});
    auto& veil = panel.add<host::Image>();
    veil.color = {8, 8, 20, 205};
    veil.raycast_target = false;
    // As wide as the view: the continue button keeps its place from the screen's right edge, and on
    // a screen wider than 16:9 a panel of the 16:9 width would leave it hanging over its edge.
    auto& widen = scene.create("StoryPanelWidth").add<WidenWithView>();
    widen.Widened = panel;
    widen.base = 1760;
    const TypedLabels labels = typed_labels(scene, "StoryText", panel, {-150, 0, 0}, 1360, 46);
    host::Text& label = *labels.thai;

    host::GameObject& next = kit::button(scene, "ContinueButton", kit::ui(scene, "common.next"),
                                         kit::kBottomRight, {-250, -170, 0}, {300, 110, 0});
    host::GameObject& skip = kit::button(scene, "SkipButton", kit::ui(scene, "common.skip"), kit::kTopRight,
                                         {-180, 80, 0}, {280, 110, 0});
    add_key_shortcut(next, "Return");

    host::GameObject& manager = scene.create("ClosingStory");
    auto& story = manager.add<game::ClosingStory>();
    story.textDisplay = label.object();
    story.typingSpeed = kTypingSpeed;
    story.continueButton = next;
    next.require<host::Button>().bind(manager, "ClosingStory.NextSentences");
    skip.require<host::Button>().bind(manager, "ClosingStory.SkipStory");
    add_subtitle(scene, manager, *labels.english, {game::kClosingStoryFile});

    host::GameObject& typing = scene.create("TypingSound");
    typing.add<host::SoundSource>().volume = 0.35f;
    auto& click = typing.add<TypingClick>();
    click.label = label.object();
    click.click = {"typing"};
}

}  // namespace content
