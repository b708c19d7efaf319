// menu_kit.h: the pieces the menu scenes are built from (hub, loading, stage map, team selection,
// side pages): canvas widgets with pictures and labels, picture buttons, world backdrops and the
// menu music, so that every menu scene shares one look. Depends on host/ only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/scene.h"
#include "host/widgets.h"
#include "story/languages.h"

namespace content::kit {

// The menu palette.
inline constexpr host::Color kInk{255, 246, 226, 255};   // labels on dark ground
inline constexpr host::Color kDarkInk{58, 36, 20, 255};  // labels on the light button face
inline constexpr host::Color kGold{255, 214, 102, 255};  // headings
inline constexpr host::Color kShade{12, 14, 28, 170};    // a veil behind text over art
inline constexpr host::Color kDimmed{90, 90, 100, 255};  // a picture that cannot be chosen

// Type sizes in reference pixels, which a 740x360 phone shows at a third (0.31 within its
// safe-area insets): the least a caption or a figure is (12 CSS pixels there), and the least a
// button's label or a paragraph is (14).
inline constexpr float kSmallPx = 38;
inline constexpr float kReadPx = 44;

// A text `px` high as the scene's language sets it: both languages at once share a box between
// two texts, a learner's setting that takes four fifths of the size. The labels and boxes below
// size their texts through it.
float type_px(const host::Scene& scene, float px);

// The language the game shows (story/languages.h).
std::string language(const host::Scene& scene);

// The interface text under `key` in the language the game shows, from assets/text/ui.<code>.txt;
// with both languages, joined as `join` says.
std::string ui(const host::Scene& scene, std::string_view key, game::Join join = game::Join::dot);

// The text under `key` in each language shown, in order: one, or Thai then English.
std::vector<std::string> ui_lines(const host::Scene& scene, std::string_view key);

// An interface text given by its key: a label made from it shows the text in the language the game
// shows, and shows it again in another when the player changes the language (content/kit/wording.h).
struct Words {
    std::string key;
    game::Join join = game::Join::dot;
    std::string suffix = {};  // written after the text
};

// Canvas anchors.
inline constexpr host::Vec3 kTopLeft{0, 0, 0};
inline constexpr host::Vec3 kTop{0.5f, 0, 0};
inline constexpr host::Vec3 kTopRight{1, 0, 0};
inline constexpr host::Vec3 kCentre{0.5f, 0.5f, 0};
inline constexpr host::Vec3 kBottom{0.5f, 1, 0};
inline constexpr host::Vec3 kBottomLeft{0, 1, 0};
inline constexpr host::Vec3 kBottomRight{1, 1, 0};

// A canvas widget `size` reference pixels large, centred at `offset` from `anchor` of its parent
// (or of the canvas).
host::GameObject& widget(host::Scene& scene, const std::string& name, host::Vec3 anchor, host::Vec3 offset,
                         host::Vec3 size, host::GameObject* parent = nullptr);

// A widget showing a picture. `catches_taps` false lets taps through to what lies under it.
host::GameObject& picture(host::Scene& scene, const std::string& name, const std::string& sprite,
                          host::Vec3 anchor, host::Vec3 offset, host::Vec3 size, bool catches_taps,
                          host::GameObject* parent = nullptr);

// A text label filling its parent widget's rectangle (or the canvas), `px` reference pixels high.
host::Text& label(host::Scene& scene, const std::string& name, host::GameObject& parent,
                  const std::string& text, float px, host::Color color = kInk, bool bold = false);

host::Text& label(host::Scene& scene, const std::string& name, host::GameObject& parent, const Words& words,
                  float px, host::Color color = kInk, bool bold = false);

// A free label: its own widget rectangle, with text that wraps inside it.
host::Text& text_box(host::Scene& scene, const std::string& name, const std::string& text, host::Vec3 anchor,
                     host::Vec3 offset, host::Vec3 size, float px, host::Color color = kInk, int align = 1,
                     host::GameObject* parent = nullptr);
host::Text& text_box(host::Scene& scene, const std::string& name, const Words& words, host::Vec3 anchor,
                     host::Vec3 offset, host::Vec3 size, float px, host::Color color = kInk, int align = 1,
                     host::GameObject* parent = nullptr);

// A picture button with a label, bound to nothing yet (bind its Button, or give it a behaviour
// that acts on a press).
host::GameObject& button(host::Scene& scene, const std::string& name, const std::string& text,
                         host::Vec3 anchor, host::Vec3 offset, host::Vec3 size,
                         host::GameObject* parent = nullptr);
host::GameObject& button(host::Scene& scene, const std::string& name, const Words& words, host::Vec3 anchor,
                         host::Vec3 offset, host::Vec3 size, host::GameObject* parent = nullptr);

// Makes `text` show `words` (a label of the canvas or of the world), `px` high in one language (in
// the text's own units, kept in a TypeSize that sizes it again whenever the language changes), or
// keeping its size when 0.
host::Text& worded(host::Text& text, const Words& words, float px = 0);

// A world picture, `size` world units large, centred at `at`, drawn in `order`.
host::GameObject& sprite(host::Scene& scene, const std::string& name, const std::string& picture,
                         host::Vec3 at, host::Vec3 size, int order, host::GameObject* parent = nullptr);

// The world point under canvas point (x, y) (reference pixels, y down) with the scene's camera
// where it stands now: for laying world objects out in screen terms.
host::Vec3 world_at(const host::Scene& scene, float x, float y);
// World units per reference pixel under the scene's camera.
float units_per_px(const host::Scene& scene);

// A world picture behind everything that fills the camera's view exactly on a 16:9 screen and
// covers it, proportions kept, on a wider or taller one (CoverView).
host::GameObject& backdrop(host::Scene& scene, const std::string& picture, host::Vec3 centre = {});

// The menu music: the looping menu clip, started with the scene.
void menu_music(host::Scene& scene);

// The gold and crystal display (a Coin) in the top right corner of the canvas.
void coin_display(host::Scene& scene);

}  // namespace content::kit
