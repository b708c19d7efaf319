// screenshot.cpp: a software renderer on a surface, one draw, IMG_SavePNG.
#include "platform/sdl/screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <memory>

#include "host/engine.h"
#include "platform/sdl/renderer.h"

namespace platform_sdl {

bool save_screenshot(host::Engine& engine, const std::string& path, std::string& error) {
    // Drawing into a surface needs no window; the dummy driver keeps SDL from looking for a
    // display when nothing has chosen one.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_InitSubSystem(SDL_INIT_VIDEO);  // failure is harmless: the surface renderer does not need it
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(host::Engine::kCanvasWidth),
                                       static_cast<int>(host::Engine::kCanvasHeight), 32,
                                       SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!surface) {
        error = std::string("cannot make a drawing surface: ") + SDL_GetError();
        return false;
    }
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                    SDL_DestroyRenderer);
    if (!renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return false;
    }
    {
        Renderer draw(renderer.get());
        draw.draw(engine);
        SDL_RenderPresent(renderer.get());
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace platform_sdl
