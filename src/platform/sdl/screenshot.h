// screenshot.h: the current frame as a PNG file, drawn with SDL's software renderer into a
// 1920x1080 surface by the same code the window uses. Needs no display and no audio device.
#pragma once

#include <string>

namespace host {
class Engine;
}

namespace platform_sdl {

// Writes the frame to `path`; false with the reason in `error` when it could not.
bool save_screenshot(host::Engine& engine, const std::string& path, std::string& error);

}  // namespace platform_sdl
