// story_scene.cpp: the opening story (scene 9). Four pictures, one for each story part, fill the
// view; the text panel along the bottom holds the typewriter's label; the continue button sits at
// the panel's right end and the skip button in the top right corner. At each part change the next
// picture slides in over the last one while the panel is away (the part-change controller on
// "StoryPictures"), and the story opens by lifting a black curtain (the fade controller on "Fade").
#include <initializer_list>
#include <string>

#include "content/kit/cover_view.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/expect_next.h"
#include "content/presentation/subtitle.h"
#include "content/presentation/typing_click.h"
#include "content/presentation/widen_with_view.h"
#include "content/scenes/scenes.h"
#include "host/animator.h"
#include "host/game_api.h"
#include "host/sound.h"
#include "host/widgets.h"
#include "story/fade.h"
#include "story/picture_manager.h"
#include "story/story_manager.h"
#include "story/text_files.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;
using host::Vec3;

// Seconds of real time per text unit. Waits end on whole frames: just under two frames of 1/60 s,
// this reveals 30 units a second.
constexpr float kTypingSpeed = 0.03f;
constexpr float kSlideSeconds = 1.2f;  // a new picture's slide, within the panel's 2-second pause
constexpr float kForever = 1e6f;       // clips that hold their last pose: never loop in practice
constexpr float kCurtainSeconds = 1.0f;

// A clip that plays while `param` is true: `slides` comes in from the right, `held` stay in view.
// `from` is where it waits, out of sight on the widest screen.
host::Clip part_change(const std::string& param, GameObject& slides, std::initializer_list<GameObject*> held,
                       float from) {
    host::Clip clip;
    clip.name = param;
    clip.param = param;
    clip.value = 1;
    clip.length = kForever;
    // Eased out: fast at first, settling into place.
    clip.tracks.push_back({slides,
                           {{0, {from, 0, 0}},
                            {kSlideSeconds * 0.35f, {from * 0.3f, 0, 0}},
                            {kSlideSeconds * 0.7f, {from * 0.06f, 0, 0}},
                            {kSlideSeconds, {0, 0, 0}}}});
    for (GameObject* o : held) clip.tracks.push_back({*o, {{0, {0, 0, 0}}}});
    return clip;
}

// The pictures and the controller that changes them.
host::Animator& pictures(Scene& scene) {
    const float view_h = scene.camera.half_height * 2;
    const float view_w = view_h * host::GameApi::kCanvasWidth / host::GameApi::kCanvasHeight;
    GameObject& root = scene.create("StoryPictures");
    // Waiting pictures stand to the right, out of sight on any screen up to 21:9; each covers the
    // view whatever the screen's shape, so no edge of the one beneath shows.
    const float away = view_w * kWidestView;
    GameObject* shown[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        shown[i] = &kit::sprite(scene, "StoryPicture" + n, "story_" + n, {i == 0 ? 0 : away, 0, 0},
                                {view_w, view_h, 0}, -100 + i, &root);
        shown[i]->add<CoverView>().base = {view_w, view_h, 0};
    }
    auto& animator = root.add<host::Animator>();
    // The latest part first: the first clip whose signal is set plays.
    animator.add_clip(part_change("IsChangeStory3", *shown[3], {shown[1], shown[2]}, away));
    animator.add_clip(part_change("IsChangeStory2", *shown[2], {shown[1]}, away));
    animator.add_clip(part_change("IsChangeStory1", *shown[1], {}, away));
    return animator;
}

// The black curtain: it covers the view when the story begins and lifts away; the end signal
// drops it again (the name entry follows at once).
host::Animator& curtain(Scene& scene, GameObject& fade) {
    GameObject& black = kit::widget(scene, "FadePicture", kit::kCentre, {}, {4000, 2400, 0});
    auto& image = black.add<host::Image>();
    image.color = {0, 0, 0, 255};
    image.raycast_target = false;
    fade.add<game::Fade>().FadePicture = black;
    const Vec3 away{0, -2400, 0};
    auto& animator = fade.add<host::Animator>();
    host::Clip close{"Close", "Isendstory", 1, kForever, {{black, {{0, away}, {0.5f, {}}}}}};
    // Until the end signal is set the parameter reads as 0: the opening clip plays.
    host::Clip open{"Open", "Isendstory", 0, kForever, {{black, {{0, {}}, {kCurtainSeconds, away}}}}};
    animator.set_clips({close, open});
    return animator;
}
}  // namespace

void build_story(Scene& scene) {
    scene.camera.background = {0, 0, 0, 255};
    host::Animator& change = pictures(scene);
    // The story ends in the name entry, which is made while the story shows.
    scene.create("ExpectNext").add<ExpectNext>().scene = "NameEntry";

    GameObject& music = scene.create("StoryMusic");
    auto& source = music.add<host::SoundSource>();
    source.clip = {"bgm_menu"};
    source.loop = true;
    source.play_on_awake = true;
    source.volume = 0.4f;

    // The panel holds the label; the buttons stand on their own, since the continue button shows
    // while the panel is away between parts.
    GameObject& panel = kit::widget(scene, "StoryPanel", kit::kBottom, {0, -170, 0}, {1760, 280, 0});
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

    GameObject& next = kit::button(scene, "ContinueButton", kit::ui(scene, "common.next"), kit::kBottomRight,
                                   {-250, -170, 0}, {300, 110, 0});
    GameObject& skip = kit::button(scene, "SkipButton", kit::ui(scene, "common.skip"), kit::kTopRight,
                                   {-180, 80, 0}, {280, 110, 0});

    GameObject& fade = scene.create("Fade");
    host::Animator& fade_animation = curtain(scene, fade);

    scene.create("PictureManager").add<game::PictureManager>();

    GameObject& manager = scene.create("StoryManager");
    auto& story = manager.add<game::StoryManager>();
    story.textDisplay = label.object();
    story.typingSpeed = kTypingSpeed;
    story.continueButton = next;
    story.Story = panel;
    story.ChangeStoryAnimation = change.object();
    story.FadeAnimation = fade_animation.object();
    next.require<host::Button>().bind(manager, "StoryManager.NextSentences");
    skip.require<host::Button>().bind(manager, "StoryManager.SkipStory");
    add_subtitle(scene, manager, *labels.english,
                 {game::story_file(1), game::story_file(2), game::story_file(3), game::story_file(4)});

    GameObject& typing = scene.create("TypingSound");
    typing.add<host::SoundSource>().volume = 0.35f;
    auto& click = typing.add<TypingClick>();
    click.label = label.object();
    click.click = {"typing"};
}

}  // namespace content
