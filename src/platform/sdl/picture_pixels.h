// picture_pixels.h: operations on a picture's 32-bit pixels, made once when a raster is made so
// that drawing it costs nothing more.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace platform_sdl {

// The part `from` of a raster whose pixels are 32-bit ARGB or ABGR (nanosvg's order), as a new
// ARGB surface: its colour multiplied by the rgb `tint` as SDL's colour modulation does (white
// leaves it), flipped left to right when `mirrored`. One walk over the pixels does all of it: in a
// browser's WebAssembly each walk over a full-screen picture costs milliseconds. *opaque tells
// whether the copy is opaque inside its outermost pixels (nanosvg soft-edges the border of even a
// full-canvas rectangle, and drawing that one-pixel seam solid is invisible). Null for any other
// pixel format, a `from` outside the raster, or when out of memory.
SDL_Surface* finished_copy(SDL_Surface* src, SDL_Rect from, uint32_t tint, bool mirrored, bool* opaque);

// Makes the outermost pixels of a picture that is opaque inside them opaque too, each taking the
// colour of its inner neighbour: copied without blending, the soft edge nanosvg leaves would show
// its raw colour as a bright seam, which is plain to see where scenery continues beside itself.
void solid_border(SDL_Surface* s);

}  // namespace platform_sdl
