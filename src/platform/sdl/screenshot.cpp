// screenshot.cpp: a software renderer on a surface, one draw, IMG_SavePNG.
#include "platform/sdl/screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <memory>

#include "host/engine.h"
#include "platform/sdl/renderer.h"

namespace platform_sdl {

bool parse_screen_size(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& s, int& out) {
        if (s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return out >= 1 && out <= 16384;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

bool save_screenshot(host::Engine& engine, const std::string& path, std::string& error) {
    int w = static_cast<int>(host::Engine::kCanvasWidth), h = static_cast<int>(host::Engine::kCanvasHeight);
    if (const char* size = std::getenv("RIFTLINE_SCREENSHOT_SIZE");
        size && *size && !parse_screen_size(size, w, h)) {
        error = std::string("RIFTLINE_SCREENSHOT_SIZE should be WIDTHxHEIGHT, such as 2400x1080, not \"") +
                size + "\"";
        return false;
    }
    return save_screenshot_sized(engine, path, w, h, error);
}

bool save_screenshot_sized(host::Engine& engine, const std::string& path, int width, int height,
                           std::string& error) {
    // Drawing into a surface needs no window; the dummy driver keeps SDL from looking for a
    // display when nothing has chosen one.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_InitSubSystem(SDL_INIT_VIDEO);  // failure is harmless: the surface renderer does not need it
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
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
        host::Vec2 canvas = engine.canvas_size();
        Renderer draw(renderer.get(), engine.assets().root());
        draw.set_software_target(surface.get());
        draw.draw(engine);
        SDL_RenderPresent(renderer.get());
        engine.set_canvas_size(canvas);
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace platform_sdl
