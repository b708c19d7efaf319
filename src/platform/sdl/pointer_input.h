// pointer_input.h: mouse and finger events as the game's input, shared by the desktop window and
// the browser page: a press is a tap, the first pointer down is the held primary touch, and a
// press on a slider drags it until that pointer goes up.
#pragma once

#include <SDL2/SDL.h>

#include <map>

#include "host/ids.h"
#include "host/math.h"

namespace host {
class Engine;
}

namespace platform_sdl {

struct CanvasView;

// The smallest control a fingertip presses surely, in the window's points (CSS pixels in a page; a
// phone's web pages use 44-48).
constexpr float kFingertipPoints = 44;

// `points` of a window `window_width` points wide, in reference pixels of the canvas as the view
// shows it: the view may draw the canvas at any scale (a screen taller than 16:9 fits its width, a
// wider one its height) and into fewer or more pixels than the window has points.
float points_to_reference(float points, const CanvasView& view, int window_width);

class PointerInput {
public:
    explicit PointerInput(host::Engine& engine) : engine_(engine) {}

    // Takes a mouse or finger event; false for any other event. Positions go from the window's
    // points (mouse) or its 0..1 span (fingers) through the view's pixels (those drawn) to the canvas.
    bool handle(const SDL_Event& e, SDL_Window* window, const CanvasView& view);

    // Held for the coming frame: a click that went down and up between two frames still counts.
    bool held_for_step();

    // Gives the engine the fingertip's size for the view as the window shows it now.
    void fit_fingertip(SDL_Window* window, const CanvasView& view);

private:
    void press(SDL_FingerID pointer, host::Vec2 canvas);
    void move(SDL_FingerID pointer, host::Vec2 canvas);
    void release(SDL_FingerID pointer);
    void drag(SDL_FingerID pointer, host::Vec2 canvas);

    host::Engine& engine_;
    bool has_primary_ = false, pressed_since_step_ = false;
    SDL_FingerID primary_ = 0;
    std::map<SDL_FingerID, host::ObjectId> drags_;
};

}  // namespace platform_sdl
