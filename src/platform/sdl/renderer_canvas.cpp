// renderer_canvas.cpp: fills, texts, images, sliders and carets: the canvas widgets' drawing, and
// the world's texts and health bars.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/engine.h"
#include "host/text_input.h"
#include "host/widgets.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/renderer_parts.h"

namespace platform_sdl {

namespace {

constexpr float kLargeFill = 32 * 32;  // pixels: a see-through fill this large is a texture copy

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
    // A text field shows the word an input method is still composing after its text, underlined
    // as unfinished (as a phone's own text box does).
    const auto* field = o.get<host::TextField>();
    const bool composing = field && !field->composing.empty();
    const std::string joined = composing ? t.text + field->composing : std::string();
    const std::string& shown = composing ? joined : t.text;
    if (shown.empty() || t.color.a == 0) return start;
    int px = static_cast<int>(std::lround(t.size * std::fabs(o.transform().scale.y) * view_.scale));
    if (px < 1) return start;
    int wrap = t.wrap ? std::max(1, static_cast<int>(r.w)) : 0;
    TextRenderer::Block b = text_.get(shown, px, t.bold, wrap, t.align, log, sdl(t.color));
    // A line wider than its box (a long name) is cut with "…": a label keeps its start, a text
    // field its end, where the typing goes. (Asked only then: blocks are cached, widths are not.)
    if (!t.wrap && b.w > r.w && shown.find('\n') == std::string::npos)
        b = text_.get(text_.fit_line(shown, px, t.bold, r.w, field != nullptr), px, t.bold, 0, t.align, log,
                      sdl(t.color));
    float x = t.align == 0 ? r.x : t.align == 2 ? r.x + r.w - b.w : r.x + (r.w - b.w) / 2;
    float y = t.valign == 0 ? r.y : t.valign == 2 ? r.y + r.h - b.h : r.y + (r.h - b.h) / 2;
    // Rounding may still leave a cut line a pixel too wide: it is clipped at the box's sides.
    const bool too_wide = !t.wrap && b.w > r.w;
    if (!too_wide) {
        draw_text_block(b, x, y, t.color);
    } else {
        x = field ? r.x + r.w - b.w : r.x;
        const int left = static_cast<int>(std::floor(r.x)), right = static_cast<int>(std::ceil(r.x + r.w));
        const SDL_Rect clip{left, 0, right - left, view_.height};
        SDL_RenderSetClipRect(renderer_, &clip);
        draw_text_block(b, x, y, t.color);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const float end = x + b.w;
    if (composing) {
        const float thick = std::max(2.0f, std::round(static_cast<float>(px) / 16));
        const float w = std::min(text_.measure(field->composing, px, t.bold), end - std::max(x, r.x));
        fill_rect({std::round(end - w), std::round(y + static_cast<float>(b.h) * 0.9f), std::round(w), thick},
                  t.color);
    }
    return end;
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
