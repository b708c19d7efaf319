// renderer.cpp: the world under the camera, then the canvas.
#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "host/engine.h"
#include "host/text_input.h"
#include "host/widgets.h"

namespace platform_sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLargeFill = 32 * 32;       // pixels: a see-through fill this large is a texture copy
constexpr uint64_t kKeepSolidFrames = 120;  // frames an unused solid texture is kept
// With smooth entry: the time a frame may spend making rasters for what it draws, and making the
// coming scene's after drawing (one of those is always made, however long it takes).
constexpr double kFrameRasterSeconds = 0.010;
constexpr double kAheadSeconds = 0.006;
constexpr double kFrameTextSeconds = 0.008;  // rendering new text blocks
// Frames a scene shows before the coming scene's pictures are made: its own come first.
constexpr int kAheadWaitFrames = 8;

SDL_Color sdl(host::Color c) {
    return {c.r, c.g, c.b, c.a};
}

struct Poly {
    std::vector<SDL_Vertex> v;
    void add(float x, float y, float u, float t, SDL_Color c) { v.push_back({{x, y}, c, {u, t}}); }
};

// Corners of the part of a rectangle a radial fill shows: clockwise from twelve o'clock through
// `fill` of a turn, as a fan around the centre. Exact, because between two rectangle corners the
// edge is straight.
std::vector<SDL_FPoint> radial_outline(float x, float y, float w, float h, float fill) {
    float hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
    float end = std::clamp(fill, 0.0f, 1.0f) * 2 * kPi;
    float corner = std::atan2(hw, hh);
    std::vector<float> angles{0};
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    std::vector<SDL_FPoint> pts;
    for (float a : angles) {
        float dx = std::sin(a), dy = -std::cos(a);  // screen y points down
        float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        pts.push_back({cx + dx * t, cy + dy * t});
    }
    return pts;
}

}  // namespace

CanvasView CanvasView::fit(int w, int h) {
    CanvasView v;
    v.width = std::max(w, 1);
    v.height = std::max(h, 1);
    v.scale = std::min(v.width / host::Engine::kCanvasWidth, v.height / host::Engine::kCanvasHeight);
    // A wider screen widens the canvas (rounding must not leave it a hair short); a taller one
    // shows the 16:9 canvas across its middle, the world filling above and below: menus place
    // some buttons in the world at canvas positions, and those keep their places beside the
    // widgets only while the canvas's height is the world view's.
    v.canvas_width = std::max(host::Engine::kCanvasWidth, v.width / v.scale);
    v.canvas_height = host::Engine::kCanvasHeight;
    v.y = (v.height - host::Engine::kCanvasHeight * v.scale) / 2;
    return v;
}

Renderer::Renderer(SDL_Renderer* renderer, const std::string& assets)
    : renderer_(renderer), text_(renderer), pictures_(renderer, assets + "/art") {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void Renderer::set_smooth_entry(bool on) {
    smooth_ = on;
    pictures_.set_frame_budget(on ? kFrameRasterSeconds : 0);
    text_.set_frame_budget(on ? kFrameTextSeconds : 0);
}

std::vector<Renderer::Ahead> Renderer::plan_ahead(host::Engine& engine, int index) const {
    std::vector<Ahead> out;
    std::unique_ptr<host::Scene> scene = engine.build_preview(index);
    if (!scene) return out;
    float half = scene->camera.half_height > 0 ? scene->camera.half_height : 5;
    float ppu = view_.scale * host::Engine::kCanvasHeight / (2 * half);
    // The part of the output the 16:9 reference view covers (see extend_scenery).
    float left = view_.to_screen({(view_.canvas_width - host::Engine::kCanvasWidth) / 2, 0}).x;
    float right = left + host::Engine::kCanvasWidth * view_.scale;
    scene->for_each_object([&](host::GameObject& o) {
        if (o.is_template() || !o.active()) return;
        if (o.get<host::Widget>()) {
            host::Engine::Rect c = engine.widget_rect(o);
            float w = c.w * view_.scale, h = c.h * view_.scale;
            if (auto* img = o.get<host::Image>();
                img && !img->sprite.empty() && img->color.a != 0 && w > 0 && h > 0)
                out.push_back({false, img->sprite.name, w, h});
            if (auto* t = o.get<host::Text>(); t && !t->text.empty() && t->color.a != 0) {
                Ahead a{true, t->text};
                a.px =
                    static_cast<int>(std::lround(t->size * std::fabs(o.transform().scale.y) * view_.scale));
                a.wrap = t->wrap ? std::max(1, static_cast<int>(w)) : 0;
                a.align = t->align;
                a.bold = t->bold;
                a.colour = sdl(t->color);
                if (a.px >= 1) out.push_back(a);
            }
            return;
        }
        if (o.get<host::Slider>()) return;
        if (auto* t = o.get<host::Text>(); t && !t->text.empty() && t->color.a != 0) {
            Ahead a{true, t->text};
            a.px = static_cast<int>(std::lround(t->size * std::fabs(o.lossy_scale().y) * ppu));
            a.align = t->align;
            a.bold = t->bold;
            a.colour = sdl(t->color);
            if (a.px >= 1) out.push_back(a);
        }
        const host::Sprite* sprite = o.get<host::Sprite>();
        SpriteShape shape;
        if (!sprite || !shape_sprite(engine, *scene, o, ppu, shape)) return;
        Ahead a{false,          sprite->sprite.name, shape.pw,      shape.ph,
                shape.mirrored, shape.straight,      shape.straight};
        if (shape.straight) a.colour = sdl(sprite->color);
        out.push_back(a);
        // Scenery that spans the reference view on a wider screen is continued with its mirror.
        float w = std::round(shape.pw), x = std::round(shape.c.x - w / 2);
        if (left > 0.5f && sprite->order < 0 && shape.straight && x <= left + 0.5f && x + w >= right - 0.5f) {
            a.mirrored = !a.mirrored;
            out.push_back(a);
        }
    });
    return out;
}

void Renderer::work_ahead(host::Engine& engine) {
    std::optional<int> next = engine.expected_scene();
    if (!smooth_ || !next || !engine.has_current_scene()) return;
    if (ahead_loads_ != engine.scene_loads() || ahead_scene_ != *next) {
        ahead_loads_ = engine.scene_loads();
        ahead_scene_ = *next;
        ahead_.clear();
        ahead_done_ = 0;
        ahead_wait_ = kAheadWaitFrames;
        ahead_planned_ = false;
    }
    if (ahead_wait_ > 0) {
        --ahead_wait_;
        return;
    }
    if (!ahead_planned_) {
        // Building the preview is this frame's share of the work.
        ahead_ = plan_ahead(engine, *next);
        ahead_planned_ = true;
        return;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (ahead_done_ < ahead_.size()) {
        const Ahead& a = ahead_[ahead_done_];
        const double left = kAheadSeconds - static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
        if (a.text)
            text_.warm(a.what, a.px, a.bold, a.wrap, a.align, engine.log(), a.colour);
        else if (!pictures_.warm(a.what, a.w, a.h, engine.log(), a.mirrored, a.trimmed, a.colour, a.paint,
                                 left))
            break;  // a large one, made a band at a time: more in the next frame
        ++ahead_done_;
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / freq >= kAheadSeconds) break;
    }
}

void Renderer::set_software_target(SDL_Surface* target) {
    target_ = software_ ? target : nullptr;
    pictures_.keep_blit_copies(target_ != nullptr);
    text_.keep_blit_copies(target_ != nullptr);
}

bool Renderer::blit(const RunCopy* copy, float x, float y, float w, float h) {
    if (!target_ || composing_ || !copy || copy->w() != static_cast<int>(w) ||
        copy->h() != static_cast<int>(h))
        return false;
    SDL_RenderFlush(renderer_);  // what was queued before lies under it
    return copy->blit(target_, static_cast<int>(x), static_cast<int>(y));
}

Renderer::~Renderer() {
    if (scenery_) SDL_DestroyTexture(scenery_);
    for (auto& [key, s] : solids_) SDL_DestroyTexture(s.texture);
}

SDL_Texture* Renderer::solid(host::Color c, int w, int h) {
    uint32_t rgb = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    Solid& s = solids_[rgb];
    s.used = frame_;
    if (s.texture && s.w >= w && s.h >= h) return s.texture;
    // One texture a colour, as large as the largest fill asked of it; smaller ones copy a corner.
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.w = std::max(s.w, w), s.h = std::max(s.h, h);
    s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, s.w, s.h);
    if (!s.texture) {
        solids_.erase(rgb);
        return nullptr;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(s.w) * static_cast<size_t>(s.h), rgb);
    SDL_UpdateTexture(s.texture, nullptr, pixels.data(), s.w * 4);
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    return s.texture;
}

void Renderer::fill_rect(Rect r, host::Color c) {
    // Only the part on the output (a band may be made wider than any screen).
    float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    float x1 = std::min(r.x + r.w, static_cast<float>(view_.width));
    float y1 = std::min(r.y + r.h, static_cast<float>(view_.height));
    r = {x0, y0, x1 - x0, y1 - y0};
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    // Straight onto the software renderer's surface, after what SDL has queued: SDL blends any
    // fill, even an opaque one, one pixel at a time.
    if (target_ && !composing_ && target_->format->format == SDL_PIXELFORMAT_ARGB8888) {
        SDL_RenderFlush(renderer_);
        // Placed as SDL places a filled rectangle: it truncates, and keeps at least a pixel.
        SDL_Rect at{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
                    std::max(static_cast<int>(r.h), 1)};
        uint32_t rgb = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        if (c.a == 255 ? SDL_FillRect(target_, &at, 0xFF000000u | rgb) == 0
                       : blend_fill(target_, at, rgb, c.a))
            return;
    }
    // The software renderer blends a filled rectangle pixel by pixel through a slow generic path;
    // a see-through one of more than a few pixels (a shade over the screen, a health bar's back)
    // is a copy of a solid texture with no alpha channel faded as a whole, which it blends
    // several times faster.
    if (software_ && c.a < 255 && r.w * r.h >= kLargeFill) {
        // Placed as SDL places a filled rectangle (it truncates), and copied unscaled.
        SDL_FRect fr{r.x, r.y, r.w, r.h};
        int w = static_cast<int>(fr.w), h = static_cast<int>(fr.h);
        if (SDL_Texture* t = w > 0 && h > 0 ? solid(c, w, h) : nullptr) {
            SDL_SetTextureAlphaMod(t, c.a);
            SDL_Rect src{0, 0, w, h};
            SDL_RenderCopyF(renderer_, t, &src, &fr);
            return;
        }
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &fr);
}

void Renderer::set_tint(SDL_Texture* tex, host::Color tint, bool straight) {
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    // Blending an opaque picture changes nothing but costs the software renderer dearly. Not when
    // turned: the corners around a turned picture are transparent.
    bool solid = straight && tint.a == 255 && pictures_.opaque(tex);
    SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Renderer::draw_text_block(const TextRenderer::Block& b, float x, float y, host::Color c) {
    if (!b.texture || c.a == 0) return;
    float left = std::round(x) + static_cast<float>(b.ink_x),
          top = std::round(y) + static_cast<float>(b.ink_y);
    if (b.coloured && c.a == 255 &&
        blit(b.copy, left, top, static_cast<float>(b.ink_w), static_cast<float>(b.ink_h)))
        return;
    if (b.coloured)
        SDL_SetTextureColorMod(b.texture, 255, 255, 255);
    else
        SDL_SetTextureColorMod(b.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(b.texture, c.a);
    SDL_FRect dst{std::round(x) + static_cast<float>(b.ink_x), std::round(y) + static_cast<float>(b.ink_y),
                  static_cast<float>(b.ink_w), static_cast<float>(b.ink_h)};
    SDL_RenderCopyF(renderer_, b.texture, nullptr, &dst);
}

void Renderer::draw(host::Engine& engine) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    view_ = CanvasView::fit(w, h);
    engine.set_canvas_size({view_.canvas_width, view_.canvas_height});
    engine.set_view_size({view_.width / view_.scale, view_.height / view_.scale});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!engine.has_current_scene()) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    host::Scene& scene = engine.scene();

    float half = scene.camera.half_height > 0 ? scene.camera.half_height : 5;
    float ppu = view_.scale * host::Engine::kCanvasHeight / (2 * half);  // output pixels per world unit

    struct Drawn {
        int32_t order;
        size_t index;
        host::GameObject* object;
    };
    std::vector<Drawn> sprites;
    std::vector<host::GameObject*> texts, sliders, widgets;
    scene.for_each_object([&](host::GameObject& o) {
        if (o.is_template() || !o.active()) return;
        if (o.get<host::Widget>()) {
            widgets.push_back(&o);
            return;
        }
        bool slider = o.get<host::Slider>() != nullptr;
        // On a slider's object the sprite only gives the bar its size.
        if (auto* s = o.get<host::Sprite>(); s && !slider) sprites.push_back({s->order, sprites.size(), &o});
        if (o.get<host::Text>()) texts.push_back(&o);
        if (slider) sliders.push_back(&o);
    });
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Drawn& a, const Drawn& b) { return a.order < b.order; });

    plans_.clear();
    for (const Drawn& d : sprites)
        if (SpriteDraw plan; plan_sprite(engine, *d.object, ppu, plan)) {
            plan.order = d.order;
            plans_.push_back(plan);
        }
    extend_scenery(engine.log());
    // Whatever lies under an opaque picture that fills the whole output (the sky behind a lane)
    // would be painted over at once: start from the topmost such picture, and skip the clear.
    size_t first = plans_.size();
    while (first > 0 && !covers_output(plans_[first - 1])) --first;
    if (first == 0) {
        host::Color bg = scene.camera.background;
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    } else {
        --first;
    }
    // What the world texts and health bars cover, and the widgets' places, are known before the
    // scenery is drawn: a see-through fill over the scenery that nothing between them touches (the
    // bottom bar's band) can then go into the composed scenery picture.
    struct WorldText {
        TextRenderer::Block b;
        float x, y;
        host::Color c;
    };
    std::vector<WorldText> world_texts;
    for (host::GameObject* o : texts) {
        const host::Text& t = *o->get<host::Text>();
        if (t.text.empty() || t.color.a == 0) continue;
        int px = static_cast<int>(std::lround(t.size * std::fabs(o->lossy_scale().y) * ppu));
        if (px < 1) continue;
        TextRenderer::Block b = text_.get(t.text, px, t.bold, 0, t.align, engine.log(), sdl(t.color));
        host::Vec2 c = view_.to_screen(engine.world_to_canvas(o->position()));
        world_texts.push_back({b, c.x - b.w / 2.0f, c.y - b.h / 2.0f, t.color});
    }
    std::vector<Rect> bars;
    for (host::GameObject* o : sliders) bars.push_back(world_slider_rect(engine, *o, ppu));
    std::vector<Rect> places;
    for (host::GameObject* o : widgets) {
        // A veil stretched over the whole canvas covers the whole screen: on a screen taller than
        // the canvas, the world shown above and below it lies under the veil too.
        if (covers_screen(*o)) {
            places.push_back({0, 0, static_cast<float>(view_.width), static_cast<float>(view_.height)});
            continue;
        }
        host::Engine::Rect c = engine.widget_rect(*o);
        host::Vec2 p = view_.to_screen({c.x, c.y});
        places.push_back({p.x, p.y, c.w * view_.scale, c.h * view_.scale});
    }
    folded_ = 0;
    if (first < plans_.size() && covers_output(plans_[first])) {
        size_t end = scenery_end(first);
        std::vector<Fill> fills;
        if (software_) {
            // The pixels anything drawn over the scenery before the fills may touch. Straight
            // copies, texts and bars land on whole pixels inside the whole-pixel bounds of their
            // rectangles (the renderer truncates, and keeps a bar at least a pixel wide); a turned
            // picture inside the circle around its corners, with a pixel or two for rounding.
            std::vector<Rect> over;
            auto pixels = [&](float x, float y, float w, float h, float margin) {
                const float x0 = std::floor(x - margin), y0 = std::floor(y - margin);
                const float x1 = std::max(std::ceil(x + w + margin), x0 + 1);
                const float y1 = std::max(std::ceil(y + h + margin), y0 + 1);
                over.push_back({x0, y0, x1 - x0, y1 - y0});
            };
            for (size_t i = end; i < plans_.size(); ++i) {
                const SpriteDraw& d = plans_[i];
                if (d.straight) {
                    pixels(d.dst.x, d.dst.y, d.dst.w, d.dst.h, 0);
                } else {
                    float reach = std::hypot(d.dst.w, d.dst.h) / 2;
                    float cx = d.dst.x + d.dst.w / 2, cy = d.dst.y + d.dst.h / 2;
                    pixels(cx - reach, cy - reach, 2 * reach, 2 * reach, 2);
                }
            }
            for (const WorldText& t : world_texts)
                pixels(std::round(t.x) + static_cast<float>(t.b.ink_x),
                       std::round(t.y) + static_cast<float>(t.b.ink_y), static_cast<float>(t.b.ink_w),
                       static_cast<float>(t.b.ink_h), 0);
            for (const Rect& b : bars) pixels(b.x, b.y, b.w, b.h, 0);
            // Fills are whole pixels (rounded below): touched when the pixels overlap.
            auto touched = [&](const Rect& f) {
                for (const Rect& o : over)
                    if (o.x < f.x + f.w && f.x < o.x + o.w && o.y < f.y + f.h && f.y < o.y + o.h) return true;
                return false;
            };
            for (size_t i = 0; i < widgets.size(); ++i) {
                const host::GameObject& o = *widgets[i];
                const host::Image* img = o.get<host::Image>();
                if (!img || !img->sprite.empty() || img->color.a == 0 || img->color.a == 255 ||
                    static_cast<host::FillMethod>(img->fill_method) != host::FillMethod::none ||
                    o.get<host::Slider>() || o.get<host::Text>())
                    break;
                const Rect& r = places[i];
                Fill f{{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)}, img->color};
                if (f.r.w <= 0 || f.r.h <= 0 || touched(f.r)) break;
                fills.push_back(f);
            }
        }
        first = draw_scenery(first, end, fills);
    }
    for (size_t i = first; i < plans_.size(); ++i) draw_sprite(plans_[i]);
    for (const WorldText& t : world_texts) draw_text_block(t.b, t.x, t.y, t.c);
    for (const Rect& r : bars) draw_world_bar(r, *sliders[&r - bars.data()]->get<host::Slider>());
    for (size_t i = folded_; i < widgets.size(); ++i) {
        host::GameObject* o = widgets[i];
        const Rect& r = places[i];
        if (auto* img = o->get<host::Image>()) draw_image(r, *img, engine.log());
        if (auto* s = o->get<host::Slider>()) draw_slider(r, *s);
        if (auto* t = o->get<host::Text>()) {
            float end = draw_label(r, *o, *t, engine.log());
            if (auto* field = o->get<host::TextField>(); field && field->interactable)
                draw_caret(r, *o, *t, end, engine.clock().real_time);
        }
    }
    work_ahead(engine);
    text_.end_frame();
    pictures_.end_frame();
    ++frame_;
    std::erase_if(solids_, [&](auto& kept) {
        if (frame_ - kept.second.used <= kKeepSolidFrames) return false;
        SDL_DestroyTexture(kept.second.texture);
        return true;
    });
}

bool Renderer::shape_sprite(host::Engine& engine, const host::Scene& scene, host::GameObject& o, float ppu,
                            Renderer::SpriteShape& out) const {
    const host::Sprite& sprite = *o.get<host::Sprite>();
    if (sprite.sprite.empty() || sprite.color.a == 0) return false;
    host::Mat3 m = o.rotation_matrix();
    host::Vec3 s = o.lossy_scale();
    // The object's x and y axes as they land in the world's xy plane.
    float ax = m.m[0][0] * s.x, ay = m.m[1][0] * s.x;
    float bx = m.m[0][1] * s.y, by = m.m[1][1] * s.y;
    float pw = std::hypot(ax, ay) * std::fabs(sprite.size.x) * ppu;
    float ph = std::hypot(bx, by) * std::fabs(sprite.size.y) * ppu;
    if (!(pw >= 0.5f && ph >= 0.5f)) return false;
    // A mirrored axis pair (a half turn about y, a negative scale) is a horizontal flip followed by
    // a turn; SDL turns clockwise on a y-down screen, the world counter-clockwise with y up.
    bool flip = ax * by - ay * bx < 0;
    if (flip) ax = -ax, ay = -ay;
    double angle = -std::atan2(ay, ax) * 180.0 / kPi;

    host::Vec2 c = view_.to_screen(engine.world_to_canvas(scene, o.position()));
    float reach = std::hypot(pw, ph) / 2;
    if (c.x + reach < 0 || c.y + reach < 0 || c.x - reach > view_.width || c.y - reach > view_.height)
        return false;

    // Unturned, a mirrored picture is a plain copy of its mirrored raster.
    bool mirrored = flip && angle == 0;
    if (mirrored) flip = false;
    out = {pw, ph, c, angle, flip, mirrored, angle == 0 && !flip};
    return true;
}

bool Renderer::plan_sprite(host::Engine& engine, host::GameObject& o, float ppu, SpriteDraw& out) {
    SpriteShape shape;
    if (!shape_sprite(engine, engine.scene(), o, ppu, shape)) return false;
    const host::Sprite& sprite = *o.get<host::Sprite>();
    const float pw = shape.pw, ph = shape.ph;
    const host::Vec2 c = shape.c;
    const double angle = shape.angle;
    const bool flip = shape.flip, mirrored = shape.mirrored, straight = shape.straight;
    bool painted = false;
    SDL_Texture* tex = pictures_.get(sprite.sprite.name, pw, ph, engine.log(), mirrored, straight,
                                     straight ? sdl(sprite.color) : SDL_Color{255, 255, 255, 255}, &painted);
    host::Color tint = sprite.color;
    if (painted) tint = {255, 255, 255, sprite.color.a};
    out.colour = sprite.color;
    bool art = tex != nullptr;
    if (!tex) {
        tex = pictures_.placeholder();
        tint = {255, 255, 255, sprite.color.a};
    }
    if (!tex) return false;
    out.texture = tex;
    out.tint = tint;
    out.angle = angle;
    out.flip = flip;
    out.straight = straight;
    out.picture = art ? &sprite.sprite.name : nullptr;
    out.mirrored = mirrored;
    if (straight) {
        // Whole pixels: an exact-size raster is then copied without any scaling.
        float w = std::round(pw), h = std::round(ph);
        // A mirrored picture lands where SDL put its flipped copy (it truncates).
        float x = mirrored ? std::floor(c.x - w / 2) : std::round(c.x - w / 2);
        float y = mirrored ? std::floor(c.y - h / 2) : std::round(c.y - h / 2);
        place(out, {x, y, w, h});
    } else {
        out.full = out.dst = {c.x - pw / 2, c.y - ph / 2, pw, ph};
    }
    return true;
}

void Renderer::place(SpriteDraw& d, SDL_FRect full) {
    d.full = d.dst = full;
    if (const Pictures::Trim* t = pictures_.trim(d.texture)) {
        float sx = full.w / static_cast<float>(t->full_w), sy = full.h / static_cast<float>(t->full_h);
        d.dst = {full.x + static_cast<float>(t->x) * sx, full.y + static_cast<float>(t->y) * sy,
                 static_cast<float>(t->w) * sx, static_cast<float>(t->h) * sy};
    }
}

bool Renderer::covers_screen(const host::GameObject& o) {
    const host::Widget* w = o.get<host::Widget>();
    if (!w || !w->stretch) return false;
    const host::GameObject* p = o.parent();
    return !p || !p->get<host::Widget>();
}

void Renderer::extend_scenery(host::Log& log) {
    // The part of the output the 16:9 reference view covers.
    float left = view_.to_screen({(view_.canvas_width - host::Engine::kCanvasWidth) / 2, 0}).x;
    float right = left + host::Engine::kCanvasWidth * view_.scale;
    if (left <= 0.5f) return;  // nothing beside it
    std::vector<SpriteDraw> out;
    out.reserve(plans_.size() + 4);
    for (const SpriteDraw& d : plans_) {
        out.push_back(d);
        if (d.order >= 0 || !d.straight || !d.picture || d.full.x > left + 0.5f ||
            d.full.x + d.full.w < right - 0.5f)
            continue;
        // A strip of scenery that spans the reference view: beside it, its mirror image, which
        // continues it without a seam, as far as the screen reaches.
        bool painted = false;
        SDL_Texture* mirror =
            pictures_.get(*d.picture, d.full.w, d.full.h, log, !d.mirrored, true, sdl(d.colour), &painted);
        if (!mirror) continue;
        host::Color mirror_tint = painted ? host::Color{255, 255, 255, d.colour.a} : d.colour;
        for (int side : {-1, 1})
            for (int k = 1; k <= 3; ++k) {
                SpriteDraw m = d;
                bool flipped = k % 2 == 1;
                m.texture = flipped ? mirror : d.texture;
                if (flipped) m.tint = mirror_tint;
                m.mirrored = flipped != d.mirrored;
                place(m, {d.full.x + static_cast<float>(side * k) * d.full.w, d.full.y, d.full.w, d.full.h});
                if (m.full.x + m.full.w <= 0 || m.full.x >= static_cast<float>(view_.width)) break;
                out.push_back(m);
            }
    }
    plans_.swap(out);
}

bool Renderer::SpriteDraw::same(const SpriteDraw& o) const {
    return texture == o.texture && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w &&
           dst.h == o.dst.h && angle == o.angle && flip == o.flip && tint.r == o.tint.r &&
           tint.g == o.tint.g && tint.b == o.tint.b && tint.a == o.tint.a;
}

size_t Renderer::scenery_end(size_t first) const {
    // The scenery: the opaque backdrop and the pictures behind the lane (negative order) on it.
    size_t end = first + 1;
    while (end < plans_.size() && plans_[end].order < 0) ++end;
    return end;
}

size_t Renderer::draw_scenery(size_t first, size_t end, const std::vector<Fill>& fills) {
    // On an accelerated renderer too: a GL drawn by the processor (a browser without a graphics
    // card, Mesa's llvmpipe) pays for every layer's pixels, and one opaque copy is cheaper.
    if (end - first + fills.size() < 2 || (!software_ && !SDL_RenderTargetSupported(renderer_))) return first;
    bool same = scenery_key_.size() == end - first && fills_key_ == fills;
    for (size_t i = first; same && i < end; ++i) same = plans_[i].same(scenery_key_[i - first]);
    if (!same) {
        // Changed (or new): drawn layer by layer until it holds still for a frame, so scenery
        // that scrolls is not composed anew on every frame.
        scenery_key_.assign(plans_.begin() + static_cast<std::ptrdiff_t>(first),
                            plans_.begin() + static_cast<std::ptrdiff_t>(end));
        fills_key_ = fills;
        scenery_ready_ = false;
        return first;
    }
    if (!scenery_ready_) {
        int w = 0, h = 0;
        if (scenery_) SDL_QueryTexture(scenery_, nullptr, nullptr, &w, &h);
        if (!scenery_ || w != view_.width || h != view_.height) {
            if (scenery_) SDL_DestroyTexture(scenery_);
            scenery_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         view_.width, view_.height);
            if (!scenery_) return first;
        }
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, scenery_) != 0) return first;
        composing_ = true;
        for (size_t i = first; i < end; ++i) draw_sprite(plans_[i]);
        for (const Fill& f : fills) fill_rect(f.r, f.c);
        composing_ = false;
        scenery_pixels_.clear();
        if (target_ && target_->format->format == SDL_PIXELFORMAT_ARGB8888 && target_->w == view_.width &&
            target_->h == view_.height) {
            scenery_pixels_.resize(static_cast<size_t>(view_.width) * static_cast<size_t>(view_.height));
            if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, scenery_pixels_.data(),
                                     view_.width * 4) != 0)
                scenery_pixels_.clear();
        }
        SDL_SetRenderTarget(renderer_, target);
        SDL_SetTextureBlendMode(scenery_, SDL_BLENDMODE_NONE);
        scenery_ready_ = true;
    }
    if (!scenery_pixels_.empty() && target_ && target_->w == view_.width && target_->h == view_.height &&
        !SDL_MUSTLOCK(target_)) {
        // SDL's own copy of a whole picture writes past the caches, so every picture and number
        // blended over the scenery afterwards would read its pixels back from memory. A row at a
        // time, the C library's copy keeps them in the cache.
        SDL_RenderFlush(renderer_);
        const size_t row = static_cast<size_t>(view_.width) * 4;
        for (int y = 0; y < view_.height; ++y)
            std::memcpy(static_cast<uint8_t*>(target_->pixels) + static_cast<ptrdiff_t>(y) * target_->pitch,
                        scenery_pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(view_.width),
                        row);
    } else {
        SDL_RenderCopy(renderer_, scenery_, nullptr, nullptr);
    }
    folded_ = fills.size();
    return end;
}

bool Renderer::covers_output(const SpriteDraw& d) const {
    return d.straight && d.tint.a == 255 && pictures_.opaque(d.texture) && d.dst.x <= 0 && d.dst.y <= 0 &&
           d.dst.x + d.dst.w >= static_cast<float>(view_.width) &&
           d.dst.y + d.dst.h >= static_cast<float>(view_.height);
}

void Renderer::draw_sprite(const SpriteDraw& d) {
    if (d.straight && d.tint.r == 255 && d.tint.g == 255 && d.tint.b == 255 && d.tint.a == 255 &&
        blit(pictures_.blit_copy(d.texture), d.dst.x, d.dst.y, d.dst.w, d.dst.h))
        return;
    set_tint(d.texture, d.tint, d.straight);
    if (d.straight) {
        SDL_RenderCopyF(renderer_, d.texture, nullptr, &d.dst);
        return;
    }
    SDL_RenderCopyExF(renderer_, d.texture, nullptr, &d.dst, d.angle, nullptr,
                      d.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

Renderer::Rect Renderer::world_slider_rect(host::Engine& engine, host::GameObject& o, float ppu) {
    host::Vec3 size{1, 0.15f, 0};
    if (auto* s = o.get<host::Sprite>()) size = s->size;
    host::Vec3 scale = o.lossy_scale();
    float pw = std::fabs(size.x * scale.x) * ppu, ph = std::fabs(size.y * scale.y) * ppu;
    host::Vec2 c = view_.to_screen(engine.world_to_canvas(o.position()));
    return {c.x - pw / 2, c.y - ph / 2, pw, ph};
}

void Renderer::draw_world_bar(Rect r, const host::Slider& slider) {
    fill_rect(r, slider.back_color);
    fill_rect({r.x, r.y, r.w * std::clamp(slider.fraction(), 0.0f, 1.0f), r.h}, slider.fill_color);
}

void Renderer::draw_image(Rect r, const host::Image& image, host::Log& log) {
    if (image.color.a == 0 || r.w <= 0 || r.h <= 0) return;
    SDL_Texture* tex = nullptr;
    SDL_Color tint = sdl(image.color);
    if (!image.sprite.empty()) {
        tex = pictures_.get(image.sprite.name, r.w, r.h, log);
        if (!tex) {
            tex = pictures_.placeholder();
            tint = {255, 255, 255, image.color.a};
        }
    }
    float fill = std::clamp(image.fill, 0.0f, 1.0f);
    auto method = static_cast<host::FillMethod>(image.fill_method);
    if (method != host::FillMethod::none && fill <= 0) return;

    if (method != host::FillMethod::radial) {
        // The shown part as a plain copy: cheaper than triangles, and unscaled at the exact size.
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (method == host::FillMethod::horizontal) u1 = fill;    // grows from the left
        if (method == host::FillMethod::vertical) v0 = 1 - fill;  // grows from the bottom
        float x = std::round(r.x), y = std::round(r.y), w = std::round(r.w), h = std::round(r.h);
        SDL_FRect dst{x + w * u0, y + h * v0, w * (u1 - u0), h * (v1 - v0)};
        if (!tex) {
            fill_rect({dst.x, dst.y, dst.w, dst.h}, image.color);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        SDL_Rect src{static_cast<int>(std::lround(tw * u0)), static_cast<int>(std::lround(th * v0)),
                     std::max(1, static_cast<int>(std::lround(tw * (u1 - u0)))),
                     std::max(1, static_cast<int>(std::lround(th * (v1 - v0))))};
        if (src.x == 0 && src.y == 0 && src.w == tw && src.h == th && tint.r == 255 && tint.g == 255 &&
            tint.b == 255 && tint.a == 255 && blit(pictures_.blit_copy(tex), dst.x, dst.y, dst.w, dst.h))
            return;
        set_tint(tex, {tint.r, tint.g, tint.b, tint.a}, true);
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    // Radial: a fan of triangles clockwise from twelve o'clock, tinted through the vertices.
    if (tex) set_tint(tex, {255, 255, 255, 255}, false);
    Poly p;
    std::vector<SDL_FPoint> pts = radial_outline(r.x, r.y, r.w, r.h, fill);
    float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        p.add(cx, cy, 0.5f, 0.5f, tint);
        for (const SDL_FPoint& q : {pts[i], pts[i + 1]})
            p.add(q.x, q.y, (q.x - r.x) / r.w, (q.y - r.y) / r.h, tint);
    }
    SDL_RenderGeometry(renderer_, tex, p.v.data(), static_cast<int>(p.v.size()), nullptr, 0);
}

void Renderer::draw_slider(Rect r, const host::Slider& slider) {
    float f = std::clamp(slider.fraction(), 0.0f, 1.0f);
    fill_rect(r, slider.back_color);
    fill_rect({r.x, r.y, r.w * f, r.h}, slider.fill_color);
    if (!slider.interactable) return;
    // A round handle at the value, a little taller than the bar so a finger finds it.
    float cx = r.x + r.w * f, cy = r.y + r.h / 2, rad = std::max(r.h * 0.9f, 6 * view_.scale);
    Poly p;
    SDL_Color ring{255, 255, 255, 255}, core = sdl(slider.fill_color);
    core.a = 255;
    for (auto [radius, col] : {std::pair{rad, ring}, std::pair{rad * 0.7f, core}}) {
        constexpr int kSegments = 32;
        for (int i = 0; i < kSegments; ++i) {
            float a0 = 2 * kPi * i / kSegments, a1 = 2 * kPi * (i + 1) / kSegments;
            p.add(cx, cy, 0, 0, col);
            p.add(cx + radius * std::cos(a0), cy + radius * std::sin(a0), 0, 0, col);
            p.add(cx + radius * std::cos(a1), cy + radius * std::sin(a1), 0, 0, col);
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, p.v.data(), static_cast<int>(p.v.size()), nullptr, 0);
}

float Renderer::draw_label(Rect r, const host::GameObject& o, const host::Text& t, host::Log& log) {
    float start = t.align == 0 ? r.x : t.align == 2 ? r.x + r.w : r.x + r.w / 2;
    if (t.text.empty() || t.color.a == 0) return start;
    int px = static_cast<int>(std::lround(t.size * std::fabs(o.transform().scale.y) * view_.scale));
    if (px < 1) return start;
    int wrap = t.wrap ? std::max(1, static_cast<int>(r.w)) : 0;
    TextRenderer::Block b = text_.get(t.text, px, t.bold, wrap, t.align, log, sdl(t.color));
    // A line wider than its box (a long name) is cut with "…": a label keeps its start, a text
    // field its end, where the typing goes. (Asked only then: blocks are cached, widths are not.)
    if (!t.wrap && b.w > r.w && t.text.find('\n') == std::string::npos) {
        const bool field = o.get<host::TextField>() != nullptr;
        b = text_.get(text_.fit_line(t.text, px, t.bold, r.w, field), px, t.bold, 0, t.align, log,
                      sdl(t.color));
    }
    float x = t.align == 0 ? r.x : t.align == 2 ? r.x + r.w - b.w : r.x + (r.w - b.w) / 2;
    float y = t.valign == 0 ? r.y : t.valign == 2 ? r.y + r.h - b.h : r.y + (r.h - b.h) / 2;
    // Rounding may still leave a cut line a pixel too wide: it is clipped at the box's sides.
    const bool too_wide = !t.wrap && b.w > r.w;
    if (!too_wide) {
        draw_text_block(b, x, y, t.color);
        return x + b.w;
    }
    x = o.get<host::TextField>() ? r.x + r.w - b.w : r.x;
    const int left = static_cast<int>(std::floor(r.x)), right = static_cast<int>(std::ceil(r.x + r.w));
    const SDL_Rect clip{left, 0, right - left, view_.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    draw_text_block(b, x, y, t.color);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return x + b.w;
}

void Renderer::draw_caret(Rect r, const host::GameObject& o, const host::Text& t, float x, double real_time) {
    // Blinks about once a second, like a system text box.
    if (std::fmod(real_time, 1.06) >= 0.53) return;
    float px = t.size * std::fabs(o.transform().scale.y) * view_.scale;
    float w = std::max(2.0f, std::round(px / 14));
    fill_rect({std::round(x + w), std::round(r.y + (r.h - px * 1.15f) / 2), w, std::round(px * 1.15f)},
              t.color);
}

}  // namespace platform_sdl
