// loop.cpp (web): the canvas, the frame function and input; see loop.h.
#include "platform/web/loop.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_pacer.h"
#include "host/engine.h"
#include "host/widgets.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/keyboard_input.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/renderer.h"
#include "platform/web/save_sync.h"

namespace platform_web {

namespace {

// The time an animation frame spends preparing the first scene before it is shown (see prepare()).
constexpr double kPrepareSeconds = 0.012;
// A change of the save goes to the browser's storage after a frame whose steps built no scene and
// took less than this (storing it starts with a walk over the save's folder on the page's one
// thread, a few milliseconds on a slow phone), or after this many frames at most.
constexpr double kCalmStepsMs = 6;
constexpr int kSaveWaitFrames = 30;

// The page's text box: focused (bringing up a phone's keyboard) while the game shows a text field.
EM_JS(void, show_text_box, (int on), {
    if (Module.riftlineTextInput) Module.riftlineTextInput(!!on);
});

// The game quit (Exit): the page shows its closing page.
EM_JS(void, show_exit_page, (), {
    if (Module.riftlineExited) Module.riftlineExited();
});

// Whether the page's sound plays, or a touch or a key has just asked it to start and the browser
// has not yet answered (for at most half a second): otherwise it is held (see MixerAudio), and the
// game's clips played once are dropped rather than kept for a return.
EM_JS(int, sound_plays, (), {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx || Module.riftlineSoundHeld) return 0;
    if (ctx.state == 'running') return 1;
    return Module.riftlineSoundAsked && performance.now() - Module.riftlineSoundAsked < 500 ? 1 : 0;
});

// When the first frame was drawn, for the page's load-time figure, and what it cost the game (its
// steps and drawing, in milliseconds), for the title's entry.
EM_JS(void, mark_first_frame, (double cost), {
    Module.riftlineFirstFrame = performance.now();
    Module.riftlineFirstFrameMs = cost;
    if (Module.riftlineShown) Module.riftlineShown();
});

// One frame's cost and where it went, in milliseconds: the engine's steps (with a scene built in
// them, when one was), the save's sync, and the drawing with the parts the renderer tells apart.
struct FrameCost {
    double total = 0, steps = 0, save = 0, draw = 0, rasters = 0, texts = 0, ahead = 0;
    bool built = false, previewed = false;
};

std::string ms(double v) {
    char out[32];
    std::snprintf(out, sizeof out, "%.1f", v);
    return out;
}

struct App {
    host::Engine& engine;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform_sdl::Renderer> draw;
    std::unique_ptr<host::AudioBackend> audio;
    platform_sdl::PointerInput input;
    platform_sdl::KeyboardInput keyboard;
    app::FramePacer pacer;
    bool text_on = false;
    uint64_t settings_written = 0;           // the settings' writes already synced
    bool save_pending = false;               // a change of the save (or the settings) to store
    int save_waited = 0;                     // frames it has waited for a calm one
    bool stepped = false, prepared = false;  // see prepare()
    std::array<FrameCost, 120> costs{};
    size_t frames = 0;

    // The settings file the opening wrote (on a first visit) went with the start-up's sync.
    explicit App(host::Engine& e) : engine(e), input(e), keyboard(e) {
        settings_written = e.settings().writes();
    }

    void handle(const SDL_Event& e) {
        if (!keyboard.handle(e)) input.handle(e, window, draw->view());
    }

    // A page cannot close itself: the frames stop, the sound stops and the page says the tab may
    // be closed (the page writes the save first).
    void leave() {
        emscripten_cancel_main_loop();
        if (auto* mixer = dynamic_cast<platform_sdl::MixerAudio*>(audio.get())) mixer->set_held(true);
        show_exit_page();
    }

    // Before the first frame is shown, while the page still shows its loading bar: the first
    // scene is stepped once (at the canvas's shape, which its first step fits its pictures to),
    // the sound clips are decoded and its pictures and texts made, one piece per animation frame
    // (the page stays responsive), then it is rehearsed in a frame of its own, so that the game's
    // first shown frame costs no more than any other. True from the frame after the rehearsal.
    bool prepare() {
        if (prepared) return true;
        if (!stepped) {
            stepped = true;
            draw->fit_view(engine);
            engine.step_shown_frame();
            return false;
        }
        auto* mixer = dynamic_cast<platform_sdl::MixerAudio*>(audio.get());
        if (mixer && mixer->preload_next()) return false;
        if (!draw->prepare(engine, kPrepareSeconds)) return false;
        rehearse();
        prepared = true;
        // The time spent preparing is not owed to the game.
        pacer.reset(emscripten_get_now() / 1000.0);
        return false;  // the rehearsal has this animation frame; the next is the first shown
    }

    // The first frame drawn once where it will be shown, then painted over in black. The
    // browser's graphics run a frame's commands only when they must; the first frame that uses
    // the scene's programs and textures cost a browser drawing without a graphics card 65-120 ms
    // (it builds a routine for each new way of drawing), which froze the title's first shown
    // frame. Reading one pixel back makes them run now, behind the loading bar.
    void rehearse() {
        // Twice: scenery that holds still is composed into one picture at its second frame.
        draw->draw(engine);
        draw->draw(engine);
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }

    void frame() {
        if (!prepare()) return;
        double start = emscripten_get_now() / 1000.0;
        draw->set_frame_start(SDL_GetPerformanceCounter());
        FrameCost cost;
        const uint64_t loads = engine.scene_loads();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (auto* mixer = dynamic_cast<platform_sdl::MixerAudio*>(audio.get()))
            mixer->set_held(!sound_plays());
        // The browser stops animation frames in a background tab, so a long gap means the page was
        // away: the pacer counts little of it, and the game resumes where it was.
        pacer.run_due_frames(engine, start, [this] { return input.held_for_step(); });
        keyboard.after_frames(SDL_GetTicks());
        double lap = emscripten_get_now();
        cost.steps = lap - start * 1000.0;
        cost.built = engine.scene_loads() != loads;
        if (save_changed()) save_pending = true;
        // The settings file lies in the same folder: a change of language goes to the browser too.
        if (const uint64_t written = engine.settings().writes(); written != settings_written) {
            settings_written = written;
            save_pending = true;
        }
        if (save_pending &&
            ((!cost.built && cost.steps < kCalmStepsMs) || ++save_waited >= kSaveWaitFrames)) {
            sync_save_folder();
            save_pending = false;
            save_waited = 0;
        }
        if (bool want = engine.wants_text_input(); want != text_on) {
            text_on = want;
            want ? SDL_StartTextInput() : SDL_StopTextInput();
            keyboard.text_input_changed();
            show_text_box(want);
        }
        if (engine.quit_requested()) {
            leave();
            return;
        }
        const double drawn_from = emscripten_get_now();
        cost.save = drawn_from - lap;
        draw->draw(engine);
        input.fit_fingertip(window, draw->view());  // the view as this frame drew it
        SDL_RenderPresent(renderer);
        const double end = emscripten_get_now();
        cost.draw = end - drawn_from;
        const platform_sdl::Renderer::Costs& parts = draw->costs();
        cost.rasters = parts.rasters * 1000.0;
        cost.texts = parts.texts * 1000.0;
        cost.ahead = parts.ahead * 1000.0;
        cost.previewed = parts.previewed;
        cost.total = end - start * 1000.0;
        costs[frames++ % costs.size()] = cost;
        if (frames == 1) mark_first_frame(cost.total);
    }
};

App* g_app = nullptr;

void run_frame(void* app) {
    static_cast<App*>(app)->frame();
}

}  // namespace

bool start_loop(host::Engine& engine) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Keys go to the game only while the canvas's page has focus, not to other fields on the page.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine.log().warn(std::string("cannot start video: ") + SDL_GetError());
        return false;
    }
    auto app = std::make_unique<App>(engine);
    // The page's style sizes the canvas; SDL takes its size from there and multiplies the pixels
    // by the device pixel ratio.
    app->window = SDL_CreateWindow("Riftline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!app->window) {
        engine.log().warn(std::string("cannot open the canvas: ") + SDL_GetError());
        return false;
    }
    app->renderer = SDL_CreateRenderer(app->window, -1, SDL_RENDERER_ACCELERATED);
    if (!app->renderer) {
        engine.log().warn(std::string("no WebGL renderer (") + SDL_GetError() + "): drawing in software");
        app->renderer = SDL_CreateRenderer(app->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!app->renderer) {
        engine.log().warn(std::string("cannot make a renderer: ") + SDL_GetError());
        return false;
    }
    app->draw = std::make_unique<platform_sdl::Renderer>(app->renderer, engine.assets());
    app->draw->set_smooth_entry(true);  // rasters spread over frames, the next scene's made ahead
    // The browser holds sound back until the first touch or click; SDL resumes it then.
    app->audio = platform_sdl::open_audio(engine.log(), engine.assets());
    engine.set_audio(app->audio.get());
    app->audio->set_master_volume(engine.master_volume());
    app->pacer.reset(emscripten_get_now() / 1000.0);
    g_app = app.release();  // lives as long as the page
    emscripten_set_main_loop_arg(run_frame, g_app, 0, false);
    return true;
}

namespace {
// Canvas point to window points (CSS pixels from the canvas's top left).
host::Vec2 canvas_to_page(host::Vec2 canvas) {
    host::Vec2 px = g_app->draw->view().to_screen(canvas);
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(g_app->window, &ww, &wh);
    SDL_GetRendererOutputSize(g_app->renderer, &ow, &oh);
    return {px.x * static_cast<float>(ww) / static_cast<float>(std::max(ow, 1)),
            px.y * static_cast<float>(wh) / static_cast<float>(std::max(oh, 1))};
}
// Window points to a canvas point: the inverse of canvas_to_page.
host::Vec2 page_to_canvas(host::Vec2 page) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(g_app->window, &ww, &wh);
    SDL_GetRendererOutputSize(g_app->renderer, &ow, &oh);
    return g_app->draw->view().to_canvas(
        {page.x * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)),
         page.y * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1))});
}
}  // namespace

std::string reach_on_page(host::Engine& engine, float x, float y) {
    if (!g_app || !engine.has_current_scene()) return "";
    const host::Engine::Target t = engine.target_at(page_to_canvas({x, y}));
    return t.object ? t.object->name() : "";
}

bool locate_on_page(host::Engine& engine, const char* name, float& x, float& y) {
    if (!g_app || !name || !engine.has_current_scene()) return false;
    host::GameObject* o = engine.scene().find(name);
    if (!o) return false;
    host::Vec2 canvas;
    if (o->get<host::Widget>()) {
        host::Engine::Rect r = engine.widget_rect(*o);
        canvas = {r.x + r.w / 2, r.y + r.h / 2};
    } else {
        canvas = engine.world_to_canvas(o->position());
    }
    host::Vec2 p = canvas_to_page(canvas);
    x = p.x, y = p.y;
    return true;
}

std::string controls_on_page(host::Engine& engine) {
    std::string out = "[";
    if (!g_app || !engine.has_current_scene()) return out + "]";
    for (const host::Engine::Pressable& p : engine.pressables()) {
        const host::GameObject& o = *p.object;
        const host::Engine::Rect& r = p.rect;
        host::Vec2 a = canvas_to_page({r.x, r.y}), b = canvas_to_page({r.x + r.w, r.y + r.h});
        std::string name;
        for (char c : o.name()) {
            if (c == '"' || c == '\\') name += '\\';
            if (static_cast<unsigned char>(c) >= 0x20) name += c;
        }
        if (out.size() > 1) out += ",";
        out += "{\"name\":\"" + name + "\",\"x\":" + std::to_string(a.x) + ",\"y\":" + std::to_string(a.y) +
               ",\"w\":" + std::to_string(b.x - a.x) + ",\"h\":" + std::to_string(b.y - a.y) +
               ",\"kind\":\"" + (o.get<host::Widget>() ? "widget" : "world") + "\"}";
    }
    return out + "]";
}

double sound_seconds(const char* clip) {
    auto* mixer = g_app && clip ? dynamic_cast<platform_sdl::MixerAudio*>(g_app->audio.get()) : nullptr;
    return mixer ? mixer->seconds_mixed(clip) : 0;
}

double frame_ms(FrameFigure figure) {
    if (!g_app || g_app->frames == 0) return 0;
    size_t n = std::min(g_app->frames, g_app->costs.size());
    std::vector<double> c;
    for (size_t i = 0; i < n; ++i) c.push_back(g_app->costs[i].total);
    std::sort(c.begin(), c.end());
    switch (figure) {
        case FrameFigure::kMax:
            return c.back();
        case FrameFigure::kP95:
            return c[std::min(n - 1, n * 95 / 100)];
        case FrameFigure::kMean:
            break;
    }
    double sum = 0;
    for (double v : c) sum += v;
    return sum / static_cast<double>(n);
}

std::string costliest_frame() {
    if (!g_app || g_app->frames == 0) return "";
    size_t n = std::min(g_app->frames, g_app->costs.size());
    const FrameCost& c =
        *std::max_element(g_app->costs.begin(), g_app->costs.begin() + static_cast<long>(n),
                          [](const FrameCost& a, const FrameCost& b) { return a.total < b.total; });
    return ms(c.total) + " ms: steps " + ms(c.steps) + (c.built ? " (a scene built)" : "") + ", drawing " +
           ms(c.draw) + " (rasters " + ms(c.rasters) + ", texts " + ms(c.texts) + ", the next scene " +
           ms(c.ahead) + (c.previewed ? ": its preview built" : "") + "), save " + ms(c.save);
}

}  // namespace platform_web
