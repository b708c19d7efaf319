// assets.h: where the game's art and sounds are on disk. No SDL.
#pragma once

#include <string>

namespace platform_sdl {

// The assets folder: the environment variable RIFTLINE_ASSETS, else the folder the build was
// configured with, else ./assets.
std::string assets_dir();
// The folder of `<clip>.wav` files: RIFTLINE_SOUNDS, else the build's sounds folder, else
// <assets>/sounds.
std::string sounds_dir();

}  // namespace platform_sdl
