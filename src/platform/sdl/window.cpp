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
#include "platform/sdl/keyboard_input.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/renderer.h"

namespace platform_sdl {

namespace {

struct Sdl {
    bool video = false;  // the video subsystem started
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Sdl() = default;
    Sdl(const Sdl&) = delete;
    Sdl& operator=(const Sdl&) = delete;
    ~Sdl() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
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

// Opens the window and its renderer (accelerated with vsync if it can, else in software). False,
// with the reason logged, when there is none.
bool open_window(host::Engine& engine, const WindowOptions& options, Sdl& sdl) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse; touches come as fingers
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A long word composed by an input method (a Thai one passes SDL_TEXTEDITING's 32 bytes at
    // eleven letters) comes whole; the method's own list of candidates shows, since the game draws
    // only the word.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine.log().warn(std::string("cannot start video: ") + SDL_GetError());
        return false;
    }
    sdl.video = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl.window = SDL_CreateWindow("Riftline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 320), std::max(options.height, 180), flags);
    if (!sdl.window) {
        engine.log().warn(std::string("cannot open a window: ") + SDL_GetError());
        return false;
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
        return false;
    }
    return true;
}

// What the window's events do to the game: quitting, leaving and coming back (the game hears of
// it as focus, and the sound holds while the window is away), keys, text and pointers.
class WindowEvents {
public:
    WindowEvents(host::Engine& engine, SDL_Window* window, MixerAudio* mixer, PointerInput& input,
                 KeyboardInput& keyboard, const Renderer& draw)
        : engine_(engine), window_(window), mixer_(mixer), input_(input), keyboard_(keyboard), draw_(draw) {}

    bool quit() const { return quit_; }
    bool paused() const { return paused_; }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                engine_.queue_focus(false);
                set_paused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                set_paused(false);
                engine_.queue_focus(true);
                break;
            case SDL_WINDOWEVENT:
                window_event(e.window.event);
                break;
            default:
                if (!window_key(e) && !keyboard_.handle(e)) input_.handle(e, window_, draw_.view());
                break;
        }
    }

private:
    void set_paused(bool p) {
        if (p == paused_) return;
        paused_ = p;
        if (mixer_) mixer_->set_held(p);
    }
    // The game hears of it in the next frame that runs: a battle left in the background greets
    // the player with its pause menu.
    void window_event(Uint8 event) {
        if (event == SDL_WINDOWEVENT_FOCUS_LOST) engine_.queue_focus(false);
        if (event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.queue_focus(true);
        if (event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_HIDDEN) {
            engine_.queue_focus(false);
            set_paused(true);
        }
        if (event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_MAXIMIZED ||
            event == SDL_WINDOWEVENT_SHOWN)
            set_paused(false);
    }
    // F11 or Alt+Enter: fullscreen, the window's own; the game's keys go on to the keyboard.
    bool window_key(const SDL_Event& e) {
        if (e.type != SDL_KEYDOWN) return false;
        const SDL_Keycode sym = e.key.keysym.sym;
        if (sym != SDLK_F11 && !(sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) return false;
        if (!e.key.repeat) toggle_fullscreen(window_);
        return true;
    }

    host::Engine& engine_;
    SDL_Window* window_;
    MixerAudio* mixer_;
    PointerInput& input_;
    KeyboardInput& keyboard_;
    const Renderer& draw_;
    bool quit_ = false, paused_ = false;
};

}  // namespace

int run_window(host::Engine& engine, const WindowOptions& options) {
    Sdl sdl;
    if (!open_window(engine, options, sdl)) return 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl.renderer, &info);
    const bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
    const bool software = info.flags & SDL_RENDERER_SOFTWARE;

    std::unique_ptr<host::AudioBackend> audio = open_audio(engine.log(), engine.assets());
    engine.set_audio(audio.get());
    audio->set_master_volume(engine.master_volume());
    {
        Renderer draw(sdl.renderer, engine.assets());
        draw.set_smooth_entry(true);  // rasters spread over frames, the next scene's made ahead
        PointerInput input(engine);
        KeyboardInput keyboard(engine);
        WindowEvents events(engine, sdl.window, dynamic_cast<MixerAudio*>(audio.get()), input, keyboard,
                            draw);
        CappedFrame frame(sdl.window, sdl.renderer);
        // A frame drawn and shown. A software renderer draws into the window's surface, which a
        // resize replaces (not when it draws into a texture of fewer pixels).
        auto show = [&] {
            const bool capped = frame.begin();
            draw.set_software_target(software && !capped ? SDL_GetWindowSurface(sdl.window) : nullptr);
            draw.draw(engine);
            input.fit_fingertip(sdl.window, draw.view());  // the view as this frame drew it
            frame.end();
            SDL_RenderPresent(sdl.renderer);
        };

        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
        // The first scene is made ready before its first frame shows: stepped once at the
        // window's shape (its first step fits its pictures to that), then its pictures and texts
        // made, so that the first frame is whole and sharp rather than sharpening over the next.
        frame.begin();
        draw.fit_view(engine);
        frame.end();
        engine.step_shown_frame();
        for (int call = 0; call < 1000 && !draw.prepare(engine, 0.05); ++call) {
        }
        app::FramePacer pacer;
        pacer.reset(seconds());
        show();
        while (!events.quit() && !engine.quit_requested()) {
            SDL_Event e;
            if (events.paused()) {
                // In the background: no frames, no drawing; wait for the app to come back.
                if (SDL_WaitEventTimeout(&e, 200)) events.handle(e);
                pacer.reset(seconds());
                continue;
            }
            draw.set_frame_start(SDL_GetPerformanceCounter());
            while (SDL_PollEvent(&e)) events.handle(e);
            pacer.run_due_frames(engine, seconds(), [&input] { return input.held_for_step(); });
            keyboard.after_frames(SDL_GetTicks());
            // Text input (and the on-screen keyboard of a phone) only while a text field shows,
            // with the input method's candidates by the field.
            if (bool want = engine.wants_text_input(); want != static_cast<bool>(SDL_IsTextInputActive())) {
                if (want) {
                    int ww = 0, wh = 0;
                    SDL_GetWindowSize(sdl.window, &ww, &wh);
                    SDL_Rect field = text_field_rect(engine, draw.view(), ww, wh);
                    if (field.w > 0) SDL_SetTextInputRect(&field);
                }
                want ? SDL_StartTextInput() : SDL_StopTextInput();
                keyboard.text_input_changed();
            }
            show();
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
