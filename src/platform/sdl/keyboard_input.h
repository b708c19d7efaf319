// keyboard_input.h: the keyboard and its input method as the game's input, shared by the desktop
// window and the browser page: typed text, the word an input method is composing (SDL's
// SDL_TEXTEDITING), backspace, and the keys the game answers (Return, Escape, a phone's back
// button).
//
// The engine owns the composed word and the rule for it (Engine::queue_composition): a tap or
// Return commits it, Escape drops it. The input method does not hear of that, and would go on
// building the same word, or commit it a second time, so when the engine ends a word the method
// still holds, the method is told to let go of it, and a late commit of that very word (a method
// that commits whatever it holds when it is reset) is not typed twice. Depends on SDL2 and the host.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>

namespace host {
class Engine;
}

namespace platform_sdl {

struct CanvasView;

class KeyboardInput {
public:
    // `let_go` makes the input method drop the word it holds (let_go_of_composition by default).
    explicit KeyboardInput(host::Engine& engine, std::function<void()> let_go = {});

    // Takes text, composition and the game's keys; false for any other event (and for keys the
    // platform keeps for itself, which it looks at first).
    bool handle(const SDL_Event& e);

    // After the frames that took the queued input, at `now_ms` (SDL_GetTicks): when the engine
    // ended the word the input method holds, the method lets go of it.
    void after_frames(uint32_t now_ms);

    // Text input turned on or off: either way the input method starts without a word.
    void text_input_changed();

    // The word the input method reports it is composing, as far as this knows.
    const std::string& held() const { return held_; }

    // How long after the engine ended a word the method's commit of that word is taken as its
    // answer to being let go (it answers within a few milliseconds; a player typing the same word
    // again takes far longer).
    static constexpr uint32_t kEchoMs = 500;

private:
    void composed(const char* utf8);
    void typed(const char* utf8, uint32_t at_ms);

    host::Engine& engine_;
    std::function<void()> let_go_;
    std::string held_;
    std::string echo_;  // what is left of the word the engine ended, that the method may commit
    uint32_t echo_until_ = 0;
    uint64_t ended_seen_ = 0;
};

// Makes SDL's input method drop its word: Windows' methods cancel it; elsewhere (X11's IBus and
// Fcitx, a phone's keyboard) only turning text input off and on again resets the method.
void let_go_of_composition();

// The focused text field's box in window points, for the input method's candidate list; empty (w
// 0) when no field shows.
SDL_Rect text_field_rect(host::Engine& engine, const CanvasView& view, int window_width, int window_height);

}  // namespace platform_sdl
