// widgets.h: what the scene shows: world sprites and world text under the camera, and the
// screen-space canvas widgets (images, text labels, sliders, buttons) laid out for a reference
// resolution. The platform draws them; behaviours only set their fields.
#pragma once

#include <string>
#include <vector>

#include "host/object.h"

namespace host {

// A picture, by its name in the picture catalogue. Behaviour rules compare these names.
struct Picture {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const Picture&, const Picture&) = default;
};

template <>
struct FieldTraits<Picture> {
    static std::string print(const Picture& p) { return p.empty() ? "null" : p.name; }
    static bool parse(std::string_view s, Picture& p, const ParseContext&) {
        p.name = s == "null" ? "" : std::string(s);
        return true;
    }
    static bool equal(const Picture& a, const Picture& b) { return a == b; }
    static std::string json(const Picture& p) { return p.empty() ? "null" : quote_text(p.name); }
};
HOST_FIELD_TYPE(Picture, kPictureField);

// A picture in the world, `size` world units wide and high, centred on the object, drawn in
// `order` (lower first), then scene order.
class Sprite final : public Component {
public:
    Picture sprite;
    Color color;
    Vec3 size{1, 1, 0};
    int32_t order = 0;
};
HOST_FIELDS(Sprite, sprite, color, size, order);

// Marks an object as a canvas widget. Its rectangle is placed in its parent widget's rectangle
// (or the canvas): `anchor` picks a point of the parent (0,0 top-left, 1,1 bottom-right), the
// object's Transform.position x,y is the offset from it in reference pixels (y down), and
// `pivot` is the point of this widget placed there.
class Widget final : public Component {
public:
    Vec3 anchor{0.5f, 0.5f, 0};
    Vec3 pivot{0.5f, 0.5f, 0};
    Vec3 size{100, 100, 0};
    // Stretch to the parent's full rectangle (a full-screen panel or backdrop).
    bool stretch = false;
};
HOST_FIELDS(Widget, anchor, pivot, size, stretch);

enum class FillMethod : int32_t { none = 0, horizontal = 1, vertical = 2, radial = 3 };

class Image final : public Component {
public:
    Picture sprite;
    Color color;
    float fill = 1;
    int32_t fill_method = 0;  // FillMethod
    // Whether the image catches presses and taps (a backdrop that should not, sets false).
    bool raycast_target = true;
};
HOST_FIELDS(Image, sprite, color, fill, fill_method, raycast_target);

// Text: a world text when its object is not a widget (size in world units, the line height), a
// label when it is (size in reference pixels).
class Text final : public Component {
public:
    std::string text;
    Color color;
    float size = 0.5f;
    int32_t align = 1;  // 0 left, 1 centre, 2 right
    bool bold = false;
    bool wrap = false;  // break lines at word boundaries to fit the widget's width
    // Labels: 0 top, 1 middle, 2 bottom of the widget. A typewriter's label sits at the top, so
    // that starting a second line does not move the first.
    int32_t valign = 1;
};
HOST_FIELDS(Text, text, color, size, align, bold, wrap, valign);

// A slider widget: a value held within [min, max] by set_value; drawn as a bar, or a handle the
// player drags when `interactable`.
class Slider final : public Component {
public:
    float value = 0;
    float min = 0;
    float max = 1;
    bool interactable = false;
    Color fill_color{90, 220, 110, 255};
    Color back_color{30, 30, 30, 200};

    void set_value(float v) { value = v < min ? min : (v > max ? max : v); }
    void set_max(float m) {
        max = m;
        set_value(value);
    }
    float fraction() const { return max > min ? (value - min) / (max - min) : 0; }
};
HOST_FIELDS(Slider, value, min, max, interactable, fill_color, back_color);

// A button: pressing it calls each bound operation ("Class.Operation") on its target object, in
// order, then the press handlers of the behaviours on its own object.
class Button final : public Component {
public:
    std::vector<Ref<GameObject>> targets;
    std::vector<std::string> operations;
    bool interactable = true;

    void bind(GameObject& target, std::string operation) {
        targets.emplace_back(target);
        operations.push_back(std::move(operation));
    }
};
HOST_FIELDS(Button, targets, operations, interactable);

}  // namespace host
