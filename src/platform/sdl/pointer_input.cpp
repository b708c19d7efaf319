// pointer_input.cpp: the mapping to the canvas and the tap, hold and drag rules.
#include "platform/sdl/pointer_input.h"

#include <algorithm>

#include "host/engine.h"
#include "host/widgets.h"
#include "platform/sdl/renderer.h"

namespace platform_sdl {

namespace {
// The mouse goes through the same press, move and release as the fingers under this id, so
// primary_ and drags_ need no separate case for it.
constexpr SDL_FingerID kMouse = -1;
}  // namespace

bool PointerInput::handle(const SDL_Event& e, SDL_Window* window, const CanvasView& view) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    // Mouse positions are in window points, the view in the pixels drawn (they differ on a
    // high-density screen, and the drawing may have fewer pixels than the window: drawing_size.h).
    const int ow = view.width, oh = view.height;
    // With a window 800 points wide and a view of 1600 pixels, x = 200 becomes pixel 400 before
    // to_canvas. The divisor is at least 1, so a window of zero size cannot divide by zero.
    auto from_window = [&](int x, int y) {
        return view.to_canvas(
            {x * static_cast<float>(ow) / std::max(ww, 1), y * static_cast<float>(oh) / std::max(wh, 1)});
    };
    // Fingers are 0..1 across the window.
    auto from_finger = [&](float x, float y) { return view.to_canvas({x * ow, y * oh}); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event, marked SDL_TOUCH_MOUSEID. It is
            // ignored because the finger events bring the same touch, which would otherwise queue
            // two taps.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                press(kMouse, from_window(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) move(kMouse, from_window(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) release(kMouse);
            return true;
        case SDL_FINGERDOWN:
            press(e.tfinger.fingerId, from_finger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            move(e.tfinger.fingerId, from_finger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            release(e.tfinger.fingerId);
            return true;
        default:
            return false;
    }
}

// For example, 44 points in a window 800 wide, drawn 1600 pixels wide at scale 1.25, give 44 *
// 1600 / (800 * 1.25) = 70.4.
float points_to_reference(float points, const CanvasView& view, int window_width) {
    if (window_width <= 0 || view.scale <= 0) return 0;
    return points * static_cast<float>(view.width) / (static_cast<float>(window_width) * view.scale);
}

void PointerInput::fit_fingertip(SDL_Window* window, const CanvasView& view) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    engine_.set_min_touch_size(points_to_reference(kFingertipPoints, view, ww));
}

// Reading clears the short-click flag, so call this once a frame: a second call would miss a click
// already released.
bool PointerInput::held_for_step() {
    bool held = has_primary_ || pressed_since_step_;
    pressed_since_step_ = false;
    return held;
}

void PointerInput::press(SDL_FingerID pointer, host::Vec2 canvas) {
    engine_.queue_tap(canvas);
    if (!has_primary_) {
        has_primary_ = true;
        primary_ = pointer;
        pressed_since_step_ = true;
    }
    if (!engine_.has_current_scene()) return;
    if (host::GameObject* w = engine_.widget_at(canvas))
        if (auto* s = w->get<host::Slider>(); s && s->interactable) {
            // The id is kept rather than the pointer, so drag() can find out that the object has
            // gone.
            drags_[pointer] = w->id();
            drag(pointer, canvas);
        }
}

void PointerInput::move(SDL_FingerID pointer, host::Vec2 canvas) {
    if (drags_.count(pointer)) drag(pointer, canvas);
}

void PointerInput::release(SDL_FingerID pointer) {
    // Another finger still down does not take over as primary; the next press does.
    if (has_primary_ && primary_ == pointer) has_primary_ = false;
    drags_.erase(pointer);
}

// Callers make sure the pointer has an entry first, since the lookup would otherwise insert an
// empty one.
void PointerInput::drag(SDL_FingerID pointer, host::Vec2 canvas) {
    host::GameObject* o = host::resolve(drags_[pointer]);
    host::Slider* s = o && o->active() ? o->get<host::Slider>() : nullptr;
    if (!s) {
        drags_.erase(pointer);  // the slider went away (a scene load, a closed panel)
        return;
    }
    host::Engine::Rect r = engine_.widget_rect(*o);
    // A slider from 0 to 10 at x 100, 200 wide, pressed at 150 gives t = 0.25 and the value 2.5.
    // Positions past either end hold at min or max, and a bar without width gives min.
    float t = r.w > 0 ? std::clamp((canvas.x - r.x) / r.w, 0.0f, 1.0f) : 0;
    engine_.queue_slider(*o, s->min + t * (s->max - s->min));
}

}  // namespace platform_sdl
