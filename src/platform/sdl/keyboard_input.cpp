// keyboard_input.cpp: text, the composed word and the game's keys.
#include "platform/sdl/keyboard_input.h"

#include <algorithm>
#include <cmath>

#include "host/engine.h"
#include "host/text_input.h"
#include "platform/sdl/renderer.h"

namespace platform_sdl {

KeyboardInput::KeyboardInput(host::Engine& engine, std::function<void()> let_go)
    : engine_(engine),
      let_go_(let_go ? std::move(let_go) : let_go_of_composition),
      ended_seen_(engine.compositions_ended()) {}

bool KeyboardInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_TEXTINPUT:
            typed(e.text.text, e.text.timestamp);
            return true;
        case SDL_TEXTEDITING:
            composed(e.edit.text);
            return true;
        case SDL_TEXTEDITING_EXT:
            // A word too long for SDL_TEXTEDITING's 32 bytes (eleven Thai letters) comes whole
            // here; the text is ours to free.
            composed(e.editExt.text ? e.editExt.text : "");
            SDL_free(e.editExt.text);
            return true;
        case SDL_KEYDOWN:
            break;
        default:
            return false;
    }
    const SDL_Keycode sym = e.key.keysym.sym;
    // Backspace repeats while held, like any text box. While a word is composed the engine leaves
    // it to the input method (a method that passes the key on as well as shortening its word).
    if (sym == SDLK_BACKSPACE) {
        engine_.queue_erase();
        return true;
    }
    const bool game_key =
        sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE || sym == SDLK_AC_BACK;
    if (!game_key) return false;
    if (e.key.repeat) return true;
    engine_.queue_key(sym == SDLK_ESCAPE    ? host::Key::Escape
                      : sym == SDLK_AC_BACK ? host::Key::Back
                                            : host::Key::Return);
    return true;
}

void KeyboardInput::composed(const char* utf8) {
    held_ = utf8;
    if (!held_.empty()) echo_.clear();  // a new word: what came before is no answer any more
    engine_.queue_composition(held_);
}

void KeyboardInput::typed(const char* utf8, uint32_t at_ms) {
    held_.clear();  // a commit ends the method's word
    const std::string text = utf8;
    // A commit of the word the engine already ended, arriving in pieces of up to 32 bytes.
    if (!echo_.empty() && !SDL_TICKS_PASSED(at_ms, echo_until_) && echo_.compare(0, text.size(), text) == 0) {
        echo_.erase(0, text.size());
        return;
    }
    echo_.clear();
    engine_.queue_text(text);
}

void KeyboardInput::after_frames(uint32_t now_ms) {
    const uint64_t ended = engine_.compositions_ended();
    if (ended == ended_seen_) return;
    ended_seen_ = ended;
    // A word the page's text box ended itself, or none the method told of: nothing to let go.
    if (held_.empty()) return;
    echo_ = std::move(held_);
    held_.clear();
    echo_until_ = now_ms + kEchoMs;
    let_go_();
}

void KeyboardInput::text_input_changed() {
    held_.clear();
    echo_.clear();
}

void let_go_of_composition() {
    SDL_ClearComposition();
    if (SDL_IsTextInputActive()) {
        SDL_StopTextInput();
        SDL_StartTextInput();
    }
}

SDL_Rect text_field_rect(host::Engine& engine, const CanvasView& view, int window_width, int window_height) {
    if (!engine.has_current_scene() || view.width <= 0 || view.height <= 0) return {};
    const host::GameObject* field = host::focused_text_field(engine.scene());
    if (!field) return {};
    const host::Engine::Rect r = engine.widget_rect(*field);
    // Canvas to the pixels drawn, then to window points (fewer on a high-density screen).
    const host::Vec2 a = view.to_screen({r.x, r.y}), b = view.to_screen({r.x + r.w, r.y + r.h});
    const float sx = static_cast<float>(window_width) / static_cast<float>(view.width);
    const float sy = static_cast<float>(window_height) / static_cast<float>(view.height);
    const int x0 = static_cast<int>(std::floor(a.x * sx)), y0 = static_cast<int>(std::floor(a.y * sy));
    const int x1 = static_cast<int>(std::ceil(b.x * sx)), y1 = static_cast<int>(std::ceil(b.y * sy));
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

}  // namespace platform_sdl
