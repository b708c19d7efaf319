// renderer.h: draws one frame of the engine's scene onto any SDL_Renderer (a window, or a
// software renderer on a surface for screenshots). The world is drawn under the scene's
// orthographic camera (world y up); the canvas widgets are laid out by the engine on the 1920x1080
// reference scaled uniformly until it just fits. On a wider screen (a 19.5:9 or 20:9 phone) the
// canvas is widened to fill it, so that anchored widgets stay at the screen's edges and corners;
// on a taller one (4:3) it sits across the middle. The world keeps its scale to the canvas: a
// wider screen shows more of the lane on both sides at the same height, a taller one more above
// and below.
//
// Order: world sprites (by `order`, then scene order) with the world sliders (health bars) drawn
// after those of order below kOverBars, then the world texts, then the widgets in scene order (each one's
// image, then slider, then label, then a text field's blinking caret). Inactive objects and templates are not
// drawn.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/assets.h"
#include "host/math.h"
#include "platform/sdl/frame_work.h"
#include "platform/sdl/pictures.h"
#include "platform/sdl/text.h"

namespace host {
class Engine;
class GameObject;
class Scene;
class Image;
class Slider;
class Text;
}  // namespace host

namespace platform_sdl {

// Where the canvas sits on an output: screen = canvas * scale + offset.
struct CanvasView {
    float scale = 1;
    float x = 0, y = 0;
    int width = 1920, height = 1080;  // the output, in pixels
    // The canvas, in reference pixels: 1920x1080, widened to the shape of a wider output.
    float canvas_width = 1920, canvas_height = 1080;

    static CanvasView fit(int output_width, int output_height);
    host::Vec2 to_screen(host::Vec2 canvas) const { return {canvas.x * scale + x, canvas.y * scale + y}; }
    host::Vec2 to_canvas(host::Vec2 screen) const { return {(screen.x - x) / scale, (screen.y - y) / scale}; }
};

class Renderer {
public:
    // World sprites of this order and above are drawn over the health bars.
    static constexpr int32_t kOverBars = 5;

    // Draws the pictures (the catalogue and its art) and the text (its fonts) that `assets`, the
    // engine's asset resolver as a rule, finds.
    Renderer(SDL_Renderer* renderer, const host::Assets& assets);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the output (the render target, when one is set) and draws the current scene at its
    // size. Does not present.
    void draw(host::Engine& engine);

    // For a software renderer: the surface it draws into (the one given to
    // SDL_CreateSoftwareRenderer, or the window's surface). Pictures and text drawn unscaled and
    // unfaded are then blitted onto it straight from run-length coded copies, several times
    // faster than SDL's texture copies; null goes back to plain texture copies.
    void set_software_target(SDL_Surface* target);

    // For a window or a page, where frames are shown as they come (screenshots want every picture
    // from its own raster at once, and keep this off): a frame spends only a few milliseconds
    // making rasters and sharpens the rest over the next frames (Pictures::set_frame_budget), and
    // a few rendering new texts, the rest following in the next frames (TextRenderer's); and
    // while the running scene says which scene comes next (Engine::expected_scene: the loading
    // scene's destination, or where a screen's player most likely goes), that scene's pictures
    // and texts are made a few each frame after drawing, at the sizes it will draw them, so that
    // its first frame finds them ready.
    void set_smooth_entry(bool on);
    // With smooth entry: when the shown frame about to be drawn began, before its steps (SDL's
    // performance counter). The frame's time for making rasters and texts is what its steps left
    // of a frame's share (a frame that built a scene makes nothing new, and draws stand-ins).
    // Unset, the frame's time counts from the draw.
    void set_frame_start(Uint64 counter) { frame_start_ = counter; }
    // The coming scene's pictures and texts still to make (0 before they are known).
    size_t ahead_left() const { return ahead_.size() - ahead_done_; }

    // Where the last draw() spent its time beyond drawing, in seconds: making rasters and
    // rendering text blocks (for what it drew and ahead), and the coming scene's work after
    // drawing (`ahead`, which holds its share of those two), `previewed` when that work was
    // building the coming scene's preview. For a page's figures of its costliest frames.
    struct Costs {
        double rasters = 0, texts = 0, ahead = 0;
        bool previewed = false;
    };
    const Costs& costs() const { return costs_; }

    // Before the running scene's first frame is shown (a page's first scene, while the page still
    // shows its loading bar): makes its pictures and texts at the sizes it draws them as it stands
    // (step it first: its first step may add pictures or fit them to the screen), for `seconds` a
    // call at most (a picture's band, or one text, at least), so that its first frame finds them
    // ready. The first call only looks at what the scene draws (and loads the Thai word breaker's
    // dictionary, which the first sentence wrapped would wait for). True once nothing is left to
    // make.
    bool prepare(host::Engine& engine, double seconds);

    // Fits the canvas to the output and tells the engine its shape (each draw does this first).
    // A scene stepped before its first draw needs it first: its first step fits its pictures to
    // the screen's shape, and would fit them to the reference 16:9 otherwise.
    void fit_view(host::Engine& engine);

    const CanvasView& view() const { return view_; }
    TextRenderer& text() { return text_; }
    Pictures& pictures() { return pictures_; }

private:
    struct Rect {
        float x, y, w, h;
    };
    // A world picture, placed and its texture chosen, ready to copy.
    struct SpriteDraw {
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
        double angle = 0;
        bool flip = false;
        bool straight = true;  // neither turned nor flipped at the copy
        host::Color tint{};
        int32_t order = 0;
        SDL_FRect full{};                      // the whole picture's rectangle (dst may be trimmed)
        const std::string* picture = nullptr;  // its name, when drawn from its art untinted-by-fallback
        bool mirrored = false;
        host::Color colour{};  // the sprite's own colour (tint may be white: painted in already)
        bool same(const SpriteDraw& other) const;  // drawn alike
    };
    // Where and how a world sprite lands on the output, before its texture is chosen; false
    // when it is not drawn (no picture, see-through, too small, off the output).
    struct SpriteShape {
        float pw = 0, ph = 0;  // its size in output pixels
        host::Vec2 c{};        // its centre on the output
        double angle = 0;
        bool flip = false, mirrored = false, straight = true;
    };
    bool shape_sprite(host::Engine& engine, const host::Scene& scene, host::GameObject& o, float ppu,
                      SpriteShape& out) const;
    bool plan_sprite(host::Engine& engine, host::GameObject& o, float ppu, SpriteDraw& out);
    bool covers_output(const SpriteDraw& d) const;
    // Sets the copy's rectangle from the whole picture's, trimmed as its texture is.
    void place(SpriteDraw& d, SDL_FRect full);
    // On a screen wider than 16:9, scenery strips behind the lane that span the 16:9 view are
    // continued beside themselves with their mirror images, so the world reaches the screen's
    // sides instead of stopping in bars of the background colour.
    void extend_scenery(host::Log& log);
    // A top-level widget stretched over the canvas: drawn over the whole output.
    static bool covers_screen(const host::GameObject& o);
    void draw_sprite(const SpriteDraw& d);
    // A see-through canvas fill laid straight over the scenery.
    struct Fill {
        Rect r;
        host::Color c;
        bool operator==(const Fill& o) const {
            return r.x == o.r.x && r.y == o.r.y && r.w == o.r.w && r.h == o.r.h && c.r == o.c.r &&
                   c.g == o.c.g && c.b == o.c.b && c.a == o.c.a;
        }
    };
    // The backdrop at plans_[first] and the pictures behind the lane on it up to `end`, once they
    // hold still, are composed into one picture and copied at once, with `fills` (on the software
    // renderer, the first canvas fills, which nothing drawn between the scenery and them touches)
    // blended in. Returns the first plan still to draw; folded_ tells how many fills went in.
    size_t draw_scenery(size_t first, size_t end, const std::vector<Fill>& fills);
    size_t scenery_end(size_t first) const;
    Rect world_slider_rect(host::Engine& engine, host::GameObject& o, float ppu);
    void draw_world_bar(Rect r, const host::Slider& slider);
    void draw_image(Rect r, const host::Image& image, host::Log& log);
    void draw_slider(Rect r, const host::Slider& slider);
    // Returns where the text ends on the right (where a text field's caret goes).
    float draw_label(Rect r, const host::GameObject& o, const host::Text& text, host::Log& log);
    void draw_caret(Rect r, const host::GameObject& o, const host::Text& text, float x, double real_time);
    void draw_text_block(const TextRenderer::Block& b, float x, float y, host::Color c);
    void fill_rect(Rect r, host::Color c);
    void set_tint(SDL_Texture* tex, host::Color tint, bool straight);
    // A texture of one colour without an alpha channel, at least w x h.
    SDL_Texture* solid(host::Color c, int w, int h);

    // A world text rendered and placed on the output.
    struct WorldText {
        TextRenderer::Block b;
        float x, y;
        host::Color c;
    };
    // The frame's running objects that are not world pictures, and where they land on the output.
    struct FrameParts {
        std::vector<host::GameObject*> texts, sliders, widgets;
        std::vector<WorldText> world_texts;
        std::vector<Rect> bars;    // the world sliders' (health bars), one each
        std::vector<Rect> places;  // the widgets', one each
    };
    // Draw's steps, in order. Sorts the running objects and plans the world pictures (plans_).
    void plan_frame(host::Engine& engine, host::Scene& scene, float ppu, FrameParts& parts);
    // Clears to the background unless an opaque picture covers the output; returns the first plan
    // to draw (that picture, else 0).
    size_t clear_under(const host::Scene& scene);
    // Renders the world texts and places them, the health bars and the widgets on the output.
    void place_overlays(host::Engine& engine, float ppu, FrameParts& parts);
    // On the software renderer: the first widgets that are plain see-through fills nothing drawn
    // over the scenery (the plans from `end` on, texts, bars) touches, to blend into the scenery.
    std::vector<Fill> scenery_fills(size_t end, const FrameParts& parts) const;
    // The plans from `first` on, the health bars, the world texts and the widgets not folded in.
    void draw_over_scenery(host::Engine& engine, size_t first, const FrameParts& parts);
    // Makes ahead what the coming scene needs and lets go of what is unused.
    void end_frame(host::Engine& engine);

    // One picture or text block the coming scene will draw at its entry.
    struct Ahead {
        bool text = false;
        std::string what;  // the picture's name, or the text
        float w = 0, h = 0;
        bool mirrored = false, trimmed = false, paint = false;
        SDL_Color colour{255, 255, 255, 255};
        int px = 0, wrap = 0, align = 0;
        bool bold = false;
    };
    // What the scene `name` draws on its first frame, from a preview of it (Engine::build_preview).
    std::vector<Ahead> plan_ahead(host::Engine& engine, std::string_view name) const;
    // What `scene` draws as it stands.
    std::vector<Ahead> plan_scene(host::Engine& engine, host::Scene& scene) const;
    // Makes the pictures and texts of `list` from `done` on, for `seconds` at most (one at least);
    // true once all are made.
    bool make_ahead(host::Engine& engine, const std::vector<Ahead>& list, size_t& done, double seconds);
    // Makes a few of the coming scene's pictures and texts; called after each frame is drawn.
    // True when this call built the coming scene's preview.
    bool work_ahead(host::Engine& engine);

    // Starts a frame's time for making things, `seconds` of it.
    void begin_work(double seconds);

    SDL_Renderer* renderer_;
    Costs costs_;
    bool smooth_ = false;
    FrameWork work_;          // the frame's time for making rasters and texts (smooth entry)
    Uint64 frame_start_ = 0;  // see set_frame_start
    std::vector<Ahead> ahead_;
    size_t ahead_done_ = 0;
    uint64_t ahead_loads_ = UINT64_MAX;  // the visit of the running scene the plan was made in
    std::string ahead_scene_;
    int ahead_wait_ = 0;
    bool ahead_planned_ = false;
    std::vector<Ahead> first_;  // see prepare()
    size_t first_done_ = 0;
    uint64_t first_loads_ = UINT64_MAX;  // the visit of the running scene first_ was made for
    TextRenderer text_;
    Pictures pictures_;
    CanvasView view_;
    bool software_ = false;
    SDL_Surface* target_ = nullptr;  // see set_software_target
    bool composing_ = false;         // drawing into the scenery texture, not the output
    // Blits a picture's runs at (x, y), after what SDL has queued; false when it cannot.
    bool blit(const RunCopy* copy, float x, float y, float w, float h);
    std::vector<SpriteDraw> plans_;
    std::vector<SpriteDraw> scenery_key_;
    std::vector<Fill> fills_key_;
    size_t folded_ = 0;  // canvas fills drawn into the scenery picture this frame
    SDL_Texture* scenery_ = nullptr;
    bool scenery_ready_ = false;
    // With a software target, the composed scenery's pixels, copied onto the target row by row
    // (see draw_scenery). Empty otherwise.
    std::vector<uint32_t> scenery_pixels_;
    struct Solid {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t used = 0;
    };
    std::map<uint32_t, Solid> solids_;  // by rgb
    uint64_t frame_ = 0;
};

}  // namespace platform_sdl
