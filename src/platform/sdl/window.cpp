// window.cpp: window, renderer, the paced frame loop and input.
#include "platform/sdl/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

#include "app/frame_pacer.h"
#include "host/engine.h"
#include "host/widgets.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/drawing_size.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/renderer.h"

namespace platform_sdl {

namespace {

struct Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Sdl() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// A frame at the window's drawing size (drawing_size.h): on a screen with more pixels than that, it
// is drawn into a texture of that size and copied onto the whole window (SDL's logical size would
// do the scaling too, but hands mouse positions over in its own units).
class CappedFrame {
public:
    CappedFrame(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    ~CappedFrame() {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    CappedFrame(const CappedFrame&) = delete;
    CappedFrame& operator=(const CappedFrame&) = delete;

    // Before a frame is drawn: sets the texture as the target when the window has more pixels than
    // its drawing size; false when the frame goes straight onto the window.
    bool begin() {
        int pw = 0, ph = 0, xw = 0, xh = 0;
        SDL_GetWindowSize(window_, &pw, &ph);
        SDL_GetRendererOutputSize(renderer_, &xw, &xh);
        const DrawingSize size = drawing_size(pw, ph, xw, xh);
        capped_ = (size.w < xw || size.h < xh) && SDL_RenderTargetSupported(renderer_) && target(size);
        return capped_;
    }
    // After it is drawn: the texture copied onto the whole window.
    void end() {
        if (!capped_) return;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }

private:
    // Sets the texture of that size as the target.
    bool target(DrawingSize size) {
        int w = 0, h = 0;
        if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
        if (!texture_ || w != size.w || h != size.h) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         size.w, size.h);
            if (!texture_) return false;
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        }
        return SDL_SetRenderTarget(renderer_, texture_) == 0;
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    bool capped_ = false;
};

void toggle_fullscreen(SDL_Window* w) {
    bool full = SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

int run_window(host::Engine& engine, const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse; touches come as fingers
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine.log().warn(std::string("cannot start video: ") + SDL_GetError());
        return 1;
    }
    Sdl sdl;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl.window = SDL_CreateWindow("Riftline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 320), std::max(options.height, 180), flags);
    if (!sdl.window) {
        engine.log().warn(std::string("cannot open a window: ") + SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(sdl.window, 480, 270);
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl.renderer) {
        engine.log().warn(std::string("no accelerated renderer (") + SDL_GetError() +
                          "): drawing in software");
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl.renderer) {
        engine.log().warn(std::string("cannot make a renderer: ") + SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl.renderer, &info);
    bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
    bool software = info.flags & SDL_RENDERER_SOFTWARE;

    std::unique_ptr<host::AudioBackend> audio = open_audio(engine.log(), engine.assets().sounds());
    auto* mixer = dynamic_cast<MixerAudio*>(audio.get());
    engine.set_audio(audio.get());
    audio->set_master_volume(engine.master_volume());

    {
        Renderer draw(sdl.renderer, engine.assets().root());
        draw.set_smooth_entry(true);  // rasters spread over frames, the next scene's made ahead
        PointerInput input(engine);
        bool quit = false, paused = false;

        auto set_paused = [&](bool p) {
            if (p == paused) return;
            paused = p;
            if (mixer) mixer->pause_all(p);
        };
        auto handle = [&](const SDL_Event& e) {
            switch (e.type) {
                case SDL_QUIT:
                    quit = true;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_DIDENTERBACKGROUND:
                    engine.queue_focus(false);
                    set_paused(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    set_paused(false);
                    engine.queue_focus(true);
                    break;
                case SDL_WINDOWEVENT:
                    // The game hears of it in the next frame that runs: a battle left in the
                    // background greets the player with its pause menu.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.queue_focus(false);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.queue_focus(true);
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                        engine.queue_focus(false);
                        set_paused(true);
                    }
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                        e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN)
                        set_paused(false);
                    break;
                case SDL_TEXTINPUT:
                    engine.queue_text(e.text.text);
                    break;
                case SDL_KEYDOWN:
                    // Backspace repeats while held, like any text box.
                    if (e.key.keysym.sym == SDLK_BACKSPACE) {
                        engine.queue_erase();
                        break;
                    }
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_F11 ||
                        (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                        toggle_fullscreen(sdl.window);
                    else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                        engine.queue_key(host::Key::Return);
                    else if (e.key.keysym.sym == SDLK_ESCAPE)
                        engine.queue_key(host::Key::Escape);
                    else if (e.key.keysym.sym == SDLK_AC_BACK)
                        engine.queue_key(host::Key::Back);
                    break;
                default:
                    input.handle(e, sdl.window, draw.view());
                    break;
            }
        };

        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
        app::FramePacer pacer;
        pacer.reset(seconds());
        CappedFrame frame(sdl.window, sdl.renderer);
        frame.begin();
        draw.draw(engine);
        frame.end();
        SDL_RenderPresent(sdl.renderer);
        while (!quit && !engine.quit_requested()) {
            SDL_Event e;
            if (paused) {
                // In the background: no frames, no drawing; wait for the app to come back.
                if (SDL_WaitEventTimeout(&e, 200)) handle(e);
                pacer.reset(seconds());
                continue;
            }
            while (SDL_PollEvent(&e)) handle(e);
            pacer.run_due_frames(engine, seconds(), [&input] { return input.held_for_step(); });
            // Text input (and the on-screen keyboard of a phone) only while a text field shows.
            if (bool want = engine.wants_text_input(); want != static_cast<bool>(SDL_IsTextInputActive()))
                want ? SDL_StartTextInput() : SDL_StopTextInput();
            // A software renderer draws into the window's surface, which a resize replaces (not
            // when it draws into a texture of fewer pixels).
            const bool capped = frame.begin();
            draw.set_software_target(software && !capped ? SDL_GetWindowSurface(sdl.window) : nullptr);
            draw.draw(engine);
            frame.end();
            SDL_RenderPresent(sdl.renderer);
            // Without vsync, sleep until the next frame is due rather than spin.
            if (!vsync) {
                double wait = pacer.until_next();
                if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000));
            }
        }
    }
    engine.set_audio(nullptr);
    return 0;
}

}  // namespace platform_sdl
