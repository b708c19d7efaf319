// screenshot.cpp: a software renderer on a surface, one draw, a PNG written to the file.
#include "platform/sdl/screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "host/engine.h"
#include "platform/sdl/renderer.h"

namespace platform_sdl {

namespace {

// IMG_SavePNG writes through a file stream whose write errors it does not look at: a full disk
// gives a cut file and success. The picture is encoded into memory instead, and written with
// every write and the close checked.
Sint64 png_size(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
size_t png_write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 png_seek(SDL_RWops* rw, Sint64, int whence) {
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? png_size(rw) : -1;
}
int png_close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool write_file(const std::string& path, const std::string& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int saved = errno;
    if (std::fflush(f) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) error = std::strerror(saved);
    return ok;
}

}  // namespace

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

namespace {
// The screen size RIFTLINE_SCREENSHOT_SIZE names, or 1920x1080 when it is unset or empty.
bool screenshot_size(int& w, int& h, std::string& error) {
    w = static_cast<int>(host::Engine::kCanvasWidth), h = static_cast<int>(host::Engine::kCanvasHeight);
    if (const char* size = std::getenv("RIFTLINE_SCREENSHOT_SIZE");
        size && *size && !parse_screen_size(size, w, h)) {
        error = std::string("RIFTLINE_SCREENSHOT_SIZE should be WIDTHxHEIGHT, such as 2400x1080, not \"") +
                size + "\"";
        return false;
    }
    return true;
}
}  // namespace

void lay_out_for_screen(host::Engine& engine, int width, int height) {
    const CanvasView view = CanvasView::fit(width, height);
    engine.set_canvas_size({view.canvas_width, view.canvas_height});
    engine.set_view_size({view.width / view.scale, view.height / view.scale});
}

bool use_screenshot_screen(host::Engine& engine, std::string& error) {
    int w = 0, h = 0;
    if (!screenshot_size(w, h, error)) return false;
    lay_out_for_screen(engine, w, h);
    return true;
}

bool save_screenshot(host::Engine& engine, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    if (!screenshot_size(w, h, error)) return false;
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
        // The drawing lays the canvas and the view out for its own size; the game goes on with its own.
        const host::Vec2 canvas = engine.canvas_size(), view = engine.view_size();
        Renderer draw(renderer.get(), engine.assets());
        draw.set_software_target(surface.get());
        draw.draw(engine);
        SDL_RenderPresent(renderer.get());
        engine.set_canvas_size(canvas);
        engine.set_view_size(view);
    }
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = png_size;
    rw->seek = png_seek;
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = png_write;
    rw->close = png_close;
    rw->hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        error = IMG_GetError();
        return false;
    }
    return write_file(path, png, error);
}

}  // namespace platform_sdl
