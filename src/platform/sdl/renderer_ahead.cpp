// renderer_ahead.cpp: the coming scene's pictures and texts, made while the running scene shows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "host/engine.h"
#include "host/widgets.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/renderer_parts.h"
#include "platform/sdl/thai_break.h"

namespace platform_sdl {

namespace {

// Frames a scene shows before the coming scene's pictures are made: its own come first.
constexpr int kAheadWaitFrames = 8;
// Frames after those that the coming scene's preview waits, at most, for a frame with most of its
// time left.
constexpr int kPreviewWaitFrames = 30;

}  // namespace

std::vector<Renderer::Ahead> Renderer::plan_ahead(host::Engine& engine, std::string_view name) const {
    std::unique_ptr<host::Scene> scene = engine.build_preview(name);
    if (!scene) return {};
    return plan_scene(engine, *scene);
}

std::vector<Renderer::Ahead> Renderer::plan_scene(host::Engine& engine, host::Scene& scene) const {
    std::vector<Ahead> out;
    float half = scene.camera.half_height > 0 ? scene.camera.half_height : 5;
    float ppu = view_.scale * host::Engine::kCanvasHeight / (2 * half);
    // The part of the output the 16:9 reference view covers (see extend_scenery).
    float left = view_.to_screen({(view_.canvas_width - host::Engine::kCanvasWidth) / 2, 0}).x;
    float right = left + host::Engine::kCanvasWidth * view_.scale;
    scene.for_each_object([&](host::GameObject& o) {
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
        if (!sprite || !shape_sprite(engine, scene, o, ppu, shape)) return;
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

bool Renderer::work_ahead(host::Engine& engine) {
    const std::string_view next = engine.expected_scene_name();
    if (!smooth_ || next.empty() || !engine.has_current_scene()) return false;
    if (ahead_loads_ != engine.scene_loads() || ahead_scene_ != next) {
        ahead_loads_ = engine.scene_loads();
        ahead_scene_ = next;
        ahead_.clear();
        ahead_done_ = 0;
        ahead_wait_ = kAheadWaitFrames;
        ahead_planned_ = false;
    }
    if (ahead_wait_ > 0) {
        --ahead_wait_;
        return false;
    }
    // The coming scene gets what the frame left after its own pictures and texts; building its
    // preview waits for a frame that has most of its time left (it may cost a slow phone a frame
    // or two), for a while.
    if (!ahead_planned_) {
        if (work_.left() < kFrameWorkSeconds / 2 && ahead_wait_-- > -kPreviewWaitFrames) return false;
        ahead_ = plan_ahead(engine, next);
        ahead_planned_ = true;
        return true;
    }
    if (work_.left() > 0) make_ahead(engine, ahead_, ahead_done_, work_.left());
    return false;
}

bool Renderer::make_ahead(host::Engine& engine, const std::vector<Ahead>& list, size_t& done,
                          double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (done < list.size()) {
        const Ahead& a = list[done];
        const double left = seconds - static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
        if (a.text)
            text_.warm(a.what, a.px, a.bold, a.wrap, a.align, engine.log(), a.colour);
        else if (!pictures_.warm(a.what, a.w, a.h, engine.log(), a.mirrored, a.trimmed, a.colour, a.paint,
                                 left))
            break;  // a large one, made a band at a time: more in the next call
        ++done;
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / freq >= seconds) break;
    }
    return done == list.size();
}

bool Renderer::prepare(host::Engine& engine, double seconds) {
    if (!engine.has_current_scene()) return true;
    fit_view(engine);
    begin_work(seconds);
    if (first_loads_ != engine.scene_loads()) {
        first_loads_ = engine.scene_loads();
        load_thai_breaker();  // behind the loading bar, not at the first sentence wrapped
        first_ = plan_scene(engine, engine.scene());
        first_done_ = 0;
        return first_.empty();
    }
    const bool done = make_ahead(engine, first_, first_done_, seconds);
    // Each call is a frame of its own to the rasters' bookkeeping (what a frame has spent, how
    // long a raster is kept).
    text_.end_frame();
    pictures_.end_frame();
    return done;
}

}  // namespace platform_sdl
