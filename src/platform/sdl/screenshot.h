// screenshot.h: the current frame as a PNG file, drawn with SDL's software renderer into a
// surface by the same code the window uses. Needs no display and no audio device.
#pragma once

#include <string>

namespace host {
class Engine;
}

namespace platform_sdl {

// Writes the frame to `path` at 1920x1080, or at the size in the environment variable
// RIFTLINE_SCREENSHOT_SIZE ("2400x1080": to see the game on another screen shape); false with the
// reason in `error` when it could not.
bool save_screenshot(host::Engine& engine, const std::string& path, std::string& error);

// The same at width x height pixels. The canvas and the view are laid out for that screen for the
// drawing only: the engine's own canvas and view sizes are as they were afterwards.
bool save_screenshot_sized(host::Engine& engine, const std::string& path, int width, int height,
                           std::string& error);

// Lays the engine's canvas and view out for a screen of width x height pixels, as a window of that
// size does at each frame.
void lay_out_for_screen(host::Engine& engine, int width, int height);

// A headless run plays on the screen RIFTLINE_SCREENSHOT_SIZE names, from its first frame: pictures
// that follow the view's shape (a backdrop covering a 21:9 screen) are then drawn as that screen
// shows them, not as a 16:9 screen left them. Nothing changes when it is unset; false with the
// reason in `error` when it names no size.
bool use_screenshot_screen(host::Engine& engine, std::string& error);

// Reads "WIDTHxHEIGHT" (each 1 to 16384); false when it is not that.
bool parse_screen_size(const std::string& text, int& width, int& height);

}  // namespace platform_sdl
