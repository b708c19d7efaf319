// menu_kit.cpp: widgets are placed by their centre; labels are child widgets that stretch over
// their parent and carry no picture, so they never take a tap from the widget under them.
#include "content/kit/menu_kit.h"

#include <algorithm>

#include "content/kit/cover_view.h"
#include "content/kit/type_size.h"
#include "content/kit/wording.h"
#include "host/game_api.h"
#include "host/sound.h"
#include "meta/coin.h"

namespace content::kit {

using host::GameObject;
using host::Scene;
using host::Vec3;

std::string language(const Scene& scene) {
    return game::shown_language(scene.game());
}

std::string ui(const Scene& scene, std::string_view key, game::Join join) {
    return game::ui_text(scene.game().assets(), language(scene), key, scene.game().log(), join);
}

std::vector<std::string> ui_lines(const Scene& scene, std::string_view key) {
    return game::ui_lines(scene.game().assets(), language(scene), key, scene.game().log());
}

float type_px(const Scene& scene, float px) {
    return language(scene) == game::kBothLanguages ? px * 0.8f : px;
}

// The pivot is fixed at the middle, so `offset` places the widget's centre, not a corner: a widget
// 100 wide at x offset 50 from a left anchor touches that edge.
GameObject& widget(Scene& scene, const std::string& name, Vec3 anchor, Vec3 offset, Vec3 size,
                   GameObject* parent) {
    GameObject& o = scene.create(name, parent);
    auto& w = o.add<host::Widget>();
    w.anchor = anchor;
    w.pivot = {0.5f, 0.5f, 0};
    w.size = size;
    o.transform().position = offset;
    return o;
}

GameObject& picture(Scene& scene, const std::string& name, const std::string& sprite, Vec3 anchor,
                    Vec3 offset, Vec3 size, bool catches_taps, GameObject* parent) {
    GameObject& o = widget(scene, name, anchor, offset, size, parent);
    auto& image = o.add<host::Image>();
    image.sprite = {sprite};
    image.raycast_target = catches_taps;
    return o;
}

// The text sits on a child object of its own that stretches with the parent, so it needs no size
// here. The returned Text therefore belongs to the child; its object's parent is the widget that
// was passed in.
host::Text& label(Scene& scene, const std::string& name, GameObject& parent, const std::string& text,
                  float px, host::Color color, bool bold) {
    GameObject& o = scene.create(name, &parent);
    o.add<host::Widget>().stretch = true;
    auto& t = o.add<host::Text>();
    t.text = text;
    type_size(t, px);
    t.color = color;
    t.bold = bold;
    return t;
}

host::Text& text_box(Scene& scene, const std::string& name, const std::string& text, Vec3 anchor, Vec3 offset,
                     Vec3 size, float px, host::Color color, int align, GameObject* parent) {
    GameObject& o = widget(scene, name, anchor, offset, size, parent);
    auto& t = o.add<host::Text>();
    t.text = text;
    type_size(t, px);
    t.color = color;
    t.align = align;
    t.wrap = true;
    return t;
}

namespace {
// A button's label: a third of its height, and no less than a paragraph's size.
float button_label_px(Vec3 size) {
    // A button 100 high would give 34, so kReadPx (44) is used; one 200 high gives 68. The floor
    // stops mattering at a height of about 130.
    return std::max(kReadPx, size.y * 0.34f);
}

// A button and its label.
host::Text& labelled_button(Scene& scene, const std::string& name, const std::string& text, Vec3 anchor,
                            Vec3 offset, Vec3 size, GameObject* parent) {
    // The picture must catch taps, since it is the part of the button that is pressed. The label
    // is made a direct child of it, which both button functions rely on to find their way back
    // from the text.
    GameObject& o = picture(scene, name, "button", anchor, offset, size, true, parent);
    o.add<host::Button>();
    return label(scene, name + "Label", o, text, button_label_px(size), kDarkInk, true);
}
}  // namespace

GameObject& button(Scene& scene, const std::string& name, const std::string& text, Vec3 anchor, Vec3 offset,
                   Vec3 size, GameObject* parent) {
    // labelled_button hands back the label's Text, so one step up from its object is the button
    // itself. An object put between the two would be returned instead.
    return *labelled_button(scene, name, text, anchor, offset, size, parent).object().parent();
}

// Can be called again on the same text: an existing Wording is refilled rather than a second one
// added. The key, join and suffix must be set before worded_text, which builds the text from them.
// A px of 0 or less leaves the size alone.
host::Text& worded(host::Text& text, const Words& words, float px) {
    host::GameObject& o = text.object();
    auto* existing = o.get<Wording>();
    Wording& w = existing ? *existing : o.add<Wording>();
    w.key = words.key;
    w.join = static_cast<int32_t>(words.join);
    w.suffix = words.suffix;
    text.text = worded_text(o.scene(), w);
    if (px > 0) type_size(text, px);
    return text;
}

// The label starts empty because worded writes the text.
host::Text& label(Scene& scene, const std::string& name, GameObject& parent, const Words& words, float px,
                  host::Color color, bool bold) {
    return worded(label(scene, name, parent, std::string(), px, color, bold), words, px);
}

host::Text& text_box(Scene& scene, const std::string& name, const Words& words, Vec3 anchor, Vec3 offset,
                     Vec3 size, float px, host::Color color, int align, GameObject* parent) {
    return worded(text_box(scene, name, std::string(), anchor, offset, size, px, color, align, parent), words,
                  px);
}

// Passes the same button_label_px to worded as the plain button uses, so both kinds of button have
// labels of one size.
GameObject& button(Scene& scene, const std::string& name, const Words& words, Vec3 anchor, Vec3 offset,
                   Vec3 size, GameObject* parent) {
    return *worded(labelled_button(scene, name, std::string(), anchor, offset, size, parent), words,
                   button_label_px(size))
                .object()
                .parent();
}

// The camera's full height is twice half_height and spans the canvas height: a half height of 5
// spreads 10 world units over kCanvasHeight pixels.
float units_per_px(const Scene& scene) {
    return scene.camera.half_height * 2 / host::GameApi::kCanvasHeight;
}

// The canvas centre falls on the camera's position, and other points are measured from there.
// Canvas y grows downward and world y upward, hence the minus on y. The result has z 0 whatever
// the camera's depth, and it does not follow a camera that moves later.
Vec3 world_at(const Scene& scene, float x, float y) {
    Vec3 c;
    if (GameObject* cam = scene.camera_object()) c = cam->position();
    const float k = units_per_px(scene);
    return {c.x + (x - host::GameApi::kCanvasWidth / 2) * k, c.y - (y - host::GameApi::kCanvasHeight / 2) * k,
            0};
}

GameObject& sprite(Scene& scene, const std::string& name, const std::string& picture, Vec3 at, Vec3 size,
                   int order, GameObject* parent) {
    GameObject& o = scene.create(name, parent);
    o.transform().position = at;
    auto& s = o.add<host::Sprite>();
    s.sprite = {picture};
    s.size = size;
    s.order = order;
    return o;
}

GameObject& backdrop(Scene& scene, const std::string& picture, Vec3 centre) {
    const float h = scene.camera.half_height * 2;
    // The width follows from the canvas's proportions, not the real screen's: a half height of 5
    // gives 10 high and, at 16:9, about 17.8 wide. CoverView does the growing for other shapes.
    const float w = h * host::GameApi::kCanvasWidth / host::GameApi::kCanvasHeight;
    GameObject& o = sprite(scene, "Backdrop", picture, centre, {w, h, 0}, -100);
    // CoverView sets the sprite's size from `base` on each update, so `base` must hold the
    // unscaled size. Left at zero it would shrink the picture to nothing, and changing only the
    // sprite's size later would be overwritten.
    o.add<CoverView>().base = {w, h, 0};
    return o;
}

void menu_music(Scene& scene) {
    GameObject& o = scene.create("MenuMusic");
    auto& source = o.add<host::SoundSource>();
    source.clip = {"bgm_menu"};
    source.loop = true;
    source.play_on_awake = true;
    source.volume = 0.6f;
}

void coin_display(Scene& scene) {
    // The offset is to the centre, so the 440 by 84 bar ends 250 - 220 = 30 pixels from the right
    // edge and starts 60 - 42 = 18 below the top.
    GameObject& bar = picture(scene, "CoinBar", "panel", kTopRight, {-250, 60, 0}, {440, 84, 0}, false);
    bar.require<host::Image>().color = {255, 255, 255, 230};
    picture(scene, "GoldIcon", "icon_gold", {0, 0.5f, 0}, {50, 0, 0}, {56, 56, 0}, false, &bar);
    // The bar's children are anchored to the middle of its left edge, so their x offsets count
    // from there: this box runs from 85 to 215, clear of the gold icon, which ends at 78, and of
    // the crystal icon, which starts at 232.
    GameObject& gold = widget(scene, "GoldText", {0, 0.5f, 0}, {150, 0, 0}, {130, 60, 0}, &bar);
    auto& gold_text = gold.add<host::Text>();
    gold_text.size = 40;
    gold_text.bold = true;
    gold_text.color = kInk;
    gold_text.align = 0;
    picture(scene, "CrystalIcon", "icon_crystal", {0, 0.5f, 0}, {260, 0, 0}, {56, 56, 0}, false, &bar);
    GameObject& crystal = widget(scene, "CrystalText", {0, 0.5f, 0}, {360, 0, 0}, {130, 60, 0}, &bar);
    auto& crystal_text = crystal.add<host::Text>();
    // Copies the size, weight, colour and alignment set on the gold text above, so it must come
    // after them; a style change there reaches both figures.
    crystal_text = gold_text;
    auto& coin = scene.create("Coin").add<game::Coin>();
    coin.GoldText = gold;
    coin.CrystalText = crystal;
}

}  // namespace content::kit
