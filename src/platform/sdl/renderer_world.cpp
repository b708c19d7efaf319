// renderer_world.cpp: the world's pictures: where each lands on the output, the scenery continued
// beside itself on wide screens, and the scenery composed into one picture once it holds still.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/engine.h"
#include "host/widgets.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/renderer_parts.h"

namespace platform_sdl {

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

}  // namespace platform_sdl
