// loop.h (web): the game on the page's canvas. The browser drives the frames (one per animation
// frame through emscripten_set_main_loop), so the loop is a frame function rather than a loop that
// owns the thread: each call takes the input events, runs the fixed 1/60 s engine steps that wall
// time asks for, writes the save when it changed, and draws.
//
// Input: mouse clicks and touches become taps, the held primary touch and slider drags, as on the
// desktop; typed text goes to the text field on screen (and on a phone, the page's own text box
// brings up the on-screen keyboard while a field shows: see index.html). Esc backs out of a panel.
// The canvas fills the page, its pixels the page's size times the device pixel ratio.
#pragma once

#include <string>

namespace host {
class Engine;
}

namespace platform_web {

// Opens the canvas's window, renderer and audio and starts the browser-driven frames. False
// (with the reason on the engine's log) when no window or renderer could be made.
bool start_loop(host::Engine& engine);

// Where the named active object shows on the page, in CSS pixels from the canvas's top left: a
// widget's centre, or a world object's position through the camera (exact on a 16:9 page, where
// no extra strip of world shows). False when it is not there.
bool locate_on_page(host::Engine& engine, const char* name, float& x, float& y);

// What a player can press in the running scene now (host::Engine::pressables: buttons, sliders,
// widgets that answer presses, and world objects that answer touches, shown on the screen) as a
// JSON array of {name, x, y, w, h, kind}: the rectangles that take their presses, fingertip
// margins included, in CSS pixels from the canvas's top left; kind "widget" or "world".
std::string controls_on_page(host::Engine& engine);

// The name of what a press at this point of the page (CSS pixels from the canvas's top left) would
// reach now (host::Engine::target_at), "" for nothing; nothing is pressed.
std::string reach_on_page(host::Engine& engine, float x, float y);

// How long of the sound clip has reached the page's sound output, in seconds.
double sound_seconds(const char* clip);

// The cost of the last 120 frames (steps and drawing, not the wait for the next animation frame),
// in milliseconds: their mean, the largest, or the 95th percentile.
enum class FrameFigure { kMean, kMax, kP95 };
double frame_ms(FrameFigure figure);
// Where the costliest of the last 120 frames went, in a line of milliseconds: the steps (and
// whether a scene was built in them), the save's sync, the drawing with its rasters, new text
// blocks and the coming scene's work (its preview built, or its pictures and texts made).
std::string costliest_frame();

}  // namespace platform_web
