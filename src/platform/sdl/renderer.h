// renderer.h: draws one frame of the engine's scene onto any SDL_Renderer (a window, or a
// software renderer on a surface for screenshots). The world is drawn under the scene's
// orthographic camera (world y up); the canvas widgets are laid out by the engine for the
// 1920x1080 reference and scaled uniformly so the whole reference area is visible, the extra
// strip on a wider or taller screen showing more of the world and the background.
//
// Order: world sprites (by `order`, then scene order), world texts, world sliders (health bars),
// then the widgets in scene order (each one's image, then slider, then label, then a text field's
// blinking caret). Inactive objects
// and templates are not drawn.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "host/math.h"
#include "platform/sdl/pictures.h"
#include "platform/sdl/text.h"

namespace host {
class Engine;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace host

namespace platform_sdl {

// Where the reference canvas sits on an output: screen = canvas * scale + offset.
struct CanvasView {
    float scale = 1;
    float x = 0, y = 0;
    int width = 1920, height = 1080;  // the output, in pixels

    static CanvasView fit(int output_width, int output_height);
    host::Vec2 to_screen(host::Vec2 canvas) const { return {canvas.x * scale + x, canvas.y * scale + y}; }
    host::Vec2 to_canvas(host::Vec2 screen) const { return {(screen.x - x) / scale, (screen.y - y) / scale}; }
};

class Renderer {
public:
    // `assets` holds art/ (the picture catalogue and its files).
    explicit Renderer(SDL_Renderer* renderer, const std::string& assets);
    explicit Renderer(SDL_Renderer* renderer);  // the default assets folder
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the output and draws the current scene. Does not present.
    void draw(host::Engine& engine);

    const CanvasView& view() const { return view_; }
    TextRenderer& text() { return text_; }
    Pictures& pictures() { return pictures_; }

private:
    struct Rect {
        float x, y, w, h;
    };
    void draw_sprite(host::Engine& engine, host::GameObject& o, float ppu);
    void draw_world_text(host::Engine& engine, host::GameObject& o, float ppu);
    void draw_world_slider(host::Engine& engine, host::GameObject& o, float ppu);
    void draw_image(Rect r, const host::Image& image, host::Log& log);
    void draw_slider(Rect r, const host::Slider& slider);
    // Returns where the text ends on the right (where a text field's caret goes).
    float draw_label(Rect r, const host::GameObject& o, const host::Text& text, host::Log& log);
    void draw_caret(Rect r, const host::GameObject& o, const host::Text& text, float x, double real_time);
    void draw_text_block(const TextRenderer::Block& b, float x, float y, host::Color c);
    void fill_rect(Rect r, host::Color c);
    void set_tint(SDL_Texture* tex, host::Color tint, bool straight);

    SDL_Renderer* renderer_;
    TextRenderer text_;
    Pictures pictures_;
    CanvasView view_;
};

}  // namespace platform_sdl
