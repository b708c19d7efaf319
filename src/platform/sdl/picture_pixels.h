// picture_pixels.h: operations on a picture's 32-bit pixels, made once when a raster is made so
// that drawing it costs nothing more.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace platform_sdl {

// Opaque inside its outermost pixels: nanosvg soft-edges the border of even a full-canvas
// rectangle, and drawing that one-pixel seam solid is invisible.
bool fully_opaque(SDL_Surface* s);

// Makes the outermost pixels of a picture that is opaque inside them opaque too, each taking the
// colour of its inner neighbour: copied without blending, the soft edge nanosvg leaves would show
// its raw colour as a bright seam, which is plain to see where scenery continues beside itself.
void solid_border(SDL_Surface* s);

// Multiplies the colour of every pixel of a 32-bit ARGB surface by the rgb tint, as SDL's colour
// modulation does.
void paint_tint(SDL_Surface* s, uint32_t rgb);

// Flips a 32-bit surface left to right in place.
void mirror_surface(SDL_Surface* s);

}  // namespace platform_sdl
