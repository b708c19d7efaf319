// window.h: the game in a window. A landscape, resizable, high-DPI window with an accelerated
// renderer (software when none is available); fixed 1/60 s engine frames paced by wall time;
// mouse and touch input as taps, the held primary touch, and slider drags; typed text, the word an
// input method is composing, and backspace for the text field on screen (keyboard_input.h; text
// input, and a phone's on-screen keyboard, are on only while a field shows).
//
// Keys: F11 or Alt+Enter toggles fullscreen; Return, Esc and a phone's back button go to the game
// (Engine::queue_key). Losing focus, being minimised or hidden, or the app going to the background
// tells the game (Engine::queue_focus), which pauses a running battle; stepping stops while the
// app is in the background or the window is minimised. Each shown frame's share of wall time runs
// as many fixed frames as the engine asks (two while a battle's speed-up is on).
#pragma once

namespace host {
class Engine;
}

namespace platform_sdl {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
};

// Runs until the window is closed or the engine asks to quit. Returns 0, or 1 when no window
// could be opened (the reason is in the engine's log).
int run_window(host::Engine& engine, const WindowOptions& options);

}  // namespace platform_sdl
