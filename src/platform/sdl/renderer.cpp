// renderer.cpp: the world under the camera, then the canvas.
#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/engine.h"
#include "host/text_input.h"
#include "host/widgets.h"
#include "platform/sdl/renderer_parts.h"

namespace platform_sdl {

namespace {

constexpr uint64_t kKeepSolidFrames = 120;  // frames an unused solid texture is kept
// The budgets that tell which pictures are large enough to be made a band at a time.
constexpr double kFrameRasterSeconds = 0.010;
constexpr double kFrameTextSeconds = 0.008;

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

Renderer::Renderer(SDL_Renderer* renderer, const host::Assets& assets)
    : renderer_(renderer), text_(renderer, assets), pictures_(renderer, assets) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void Renderer::set_smooth_entry(bool on) {
    smooth_ = on;
    pictures_.set_frame_budget(on ? kFrameRasterSeconds : 0);
    text_.set_frame_budget(on ? kFrameTextSeconds : 0);
    pictures_.share_frame_work(on ? &work_ : nullptr);
    text_.share_frame_work(on ? &work_ : nullptr);
}

void Renderer::begin_work(double seconds) {
    work_ = {true, seconds, 0};  // a frame with nothing left is over at once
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

void Renderer::fit_view(host::Engine& engine) {
    int w = 0, h = 0;
    // With a render target set (a window drawn at fewer pixels than it has), the target's size.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    view_ = CanvasView::fit(w, h);
    engine.set_canvas_size({view_.canvas_width, view_.canvas_height});
    engine.set_view_size({view_.width / view_.scale, view_.height / view_.scale});
}

void Renderer::draw(host::Engine& engine) {
    costs_ = {};
    if (smooth_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const Uint64 from = frame_start_ != 0 && frame_start_ <= now ? frame_start_ : now;
        begin_work(kFrameWorkSeconds -
                   static_cast<double>(now - from) / static_cast<double>(SDL_GetPerformanceFrequency()));
        frame_start_ = 0;
    }
    fit_view(engine);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!engine.has_current_scene()) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    host::Scene& scene = engine.scene();
    float half = scene.camera.half_height > 0 ? scene.camera.half_height : 5;
    float ppu = view_.scale * host::Engine::kCanvasHeight / (2 * half);  // output pixels per world unit

    FrameParts parts;
    plan_frame(engine, scene, ppu, parts);
    size_t first = clear_under(scene);
    place_overlays(engine, ppu, parts);
    folded_ = 0;
    if (first < plans_.size() && covers_output(plans_[first])) {
        size_t end = scenery_end(first);
        first = draw_scenery(first, end, software_ ? scenery_fills(end, parts) : std::vector<Fill>{});
    }
    draw_over_scenery(engine, first, parts);
    end_frame(engine);
}

void Renderer::plan_frame(host::Engine& engine, host::Scene& scene, float ppu, FrameParts& parts) {
    struct Drawn {
        int32_t order;
        size_t index;
        host::GameObject* object;
    };
    std::vector<Drawn> sprites;
    scene.for_each_object([&](host::GameObject& o) {
        if (o.is_template() || !o.active()) return;
        if (o.get<host::Widget>()) {
            parts.widgets.push_back(&o);
            return;
        }
        bool slider = o.get<host::Slider>() != nullptr;
        // On a slider's object the sprite only gives the bar its size.
        if (auto* s = o.get<host::Sprite>(); s && !slider) sprites.push_back({s->order, sprites.size(), &o});
        if (o.get<host::Text>()) parts.texts.push_back(&o);
        if (slider) parts.sliders.push_back(&o);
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
}

size_t Renderer::clear_under(const host::Scene& scene) {
    // Whatever lies under an opaque picture that fills the whole output (the sky behind a lane)
    // would be painted over at once: start from the topmost such picture, and skip the clear.
    size_t first = plans_.size();
    while (first > 0 && !covers_output(plans_[first - 1])) --first;
    if (first == 0) {
        host::Color bg = scene.camera.background;
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
        return 0;
    }
    return first - 1;
}

void Renderer::place_overlays(host::Engine& engine, float ppu, FrameParts& parts) {
    // What the world texts and health bars cover, and the widgets' places, are known before the
    // scenery is drawn: a see-through fill over the scenery that nothing between them touches (the
    // bottom bar's band) can then go into the composed scenery picture.
    for (host::GameObject* o : parts.texts) {
        const host::Text& t = *o->get<host::Text>();
        if (t.text.empty() || t.color.a == 0) continue;
        int px = static_cast<int>(std::lround(t.size * std::fabs(o->lossy_scale().y) * ppu));
        if (px < 1) continue;
        TextRenderer::Block b = text_.get(t.text, px, t.bold, 0, t.align, engine.log(), sdl(t.color));
        host::Vec2 c = view_.to_screen(engine.world_to_canvas(o->position()));
        parts.world_texts.push_back({b, c.x - b.w / 2.0f, c.y - b.h / 2.0f, t.color});
    }
    for (host::GameObject* o : parts.sliders) parts.bars.push_back(world_slider_rect(engine, *o, ppu));
    for (host::GameObject* o : parts.widgets) {
        // A veil stretched over the whole canvas covers the whole screen: on a screen taller than
        // the canvas, the world shown above and below it lies under the veil too.
        if (covers_screen(*o)) {
            parts.places.push_back({0, 0, static_cast<float>(view_.width), static_cast<float>(view_.height)});
            continue;
        }
        host::Engine::Rect c = engine.widget_rect(*o);
        host::Vec2 p = view_.to_screen({c.x, c.y});
        parts.places.push_back({p.x, p.y, c.w * view_.scale, c.h * view_.scale});
    }
}

std::vector<Renderer::Fill> Renderer::scenery_fills(size_t end, const FrameParts& parts) const {
    // The pixels anything drawn over the scenery before the fills may touch. Straight copies,
    // texts and bars land on whole pixels inside the whole-pixel bounds of their rectangles (the
    // renderer truncates, and keeps a bar at least a pixel wide); a turned picture inside the
    // circle around its corners, with a pixel or two for rounding.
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
    for (const WorldText& t : parts.world_texts)
        pixels(std::round(t.x) + static_cast<float>(t.b.ink_x),
               std::round(t.y) + static_cast<float>(t.b.ink_y), static_cast<float>(t.b.ink_w),
               static_cast<float>(t.b.ink_h), 0);
    for (const Rect& b : parts.bars) pixels(b.x, b.y, b.w, b.h, 0);
    // Fills are whole pixels (rounded below): touched when the pixels overlap.
    auto touched = [&](const Rect& f) {
        for (const Rect& o : over)
            if (o.x < f.x + f.w && f.x < o.x + o.w && o.y < f.y + f.h && f.y < o.y + o.h) return true;
        return false;
    };
    // The widgets from the first on, as long as each is a plain see-through fill nothing touches.
    std::vector<Fill> fills;
    for (size_t i = 0; i < parts.widgets.size(); ++i) {
        const host::GameObject& o = *parts.widgets[i];
        const host::Image* img = o.get<host::Image>();
        if (!img || !img->sprite.empty() || img->color.a == 0 || img->color.a == 255 ||
            static_cast<host::FillMethod>(img->fill_method) != host::FillMethod::none ||
            o.get<host::Slider>() || o.get<host::Text>())
            break;
        const Rect& r = parts.places[i];
        Fill f{{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)}, img->color};
        if (f.r.w <= 0 || f.r.h <= 0 || touched(f.r)) break;
        fills.push_back(f);
    }
    return fills;
}

void Renderer::draw_over_scenery(host::Engine& engine, size_t first, const FrameParts& parts) {
    // The health bars go over the units and under what floats over them (hit flashes, damage
    // numbers and their plates, from order kOverBars on): a number that rises past a bar stays
    // whole on its plate.
    size_t i = first;
    for (; i < plans_.size() && plans_[i].order < kOverBars; ++i) draw_sprite(plans_[i]);
    for (size_t b = 0; b < parts.bars.size(); ++b)
        draw_world_bar(parts.bars[b], *parts.sliders[b]->get<host::Slider>());
    for (; i < plans_.size(); ++i) draw_sprite(plans_[i]);
    for (const WorldText& t : parts.world_texts) draw_text_block(t.b, t.x, t.y, t.c);
    // The widgets folded into the scenery picture are drawn already.
    for (size_t w = folded_; w < parts.widgets.size(); ++w) {
        host::GameObject* o = parts.widgets[w];
        const Rect& r = parts.places[w];
        if (auto* img = o->get<host::Image>()) draw_image(r, *img, engine.log());
        if (auto* s = o->get<host::Slider>()) draw_slider(r, *s);
        if (auto* t = o->get<host::Text>()) {
            float end = draw_label(r, *o, *t, engine.log());
            if (auto* field = o->get<host::TextField>(); field && field->interactable)
                draw_caret(r, *o, *t, end, engine.clock().real_time);
        }
    }
}

void Renderer::end_frame(host::Engine& engine) {
    const Uint64 start = SDL_GetPerformanceCounter();
    costs_.previewed = work_ahead(engine);
    costs_.ahead = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    costs_.rasters = pictures_.frame_raster_seconds();
    costs_.texts = text_.frame_seconds();
    text_.end_frame();
    pictures_.end_frame();
    ++frame_;
    std::erase_if(solids_, [&](auto& kept) {
        if (frame_ - kept.second.used <= kKeepSolidFrames) return false;
        SDL_DestroyTexture(kept.second.texture);
        return true;
    });
}

}  // namespace platform_sdl
