// pictures.cpp: the rasters kept for each picture and size, and which one a draw gets.
#include "platform/sdl/pictures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "host/log.h"
#include "platform/sdl/picture_pixels.h"
#include "platform/sdl/run_copy.h"

namespace platform_sdl {

namespace {

constexpr uint64_t kKeepFrames = 600;  // an unused raster is freed after ten seconds
// One made ahead for a coming scene is kept until that scene draws it, or a minute at most.
constexpr uint64_t kKeepWarmFrames = 3600;
constexpr int kMaxRaster = 4096;
constexpr int kSteadyFrames = 3;         // frames at one size before it earns an exact raster
constexpr size_t kMaxTints = 4;          // tints painted per picture; more are modulated
constexpr float kStandInPixels = 16384;  // the most a stand-in made for want of any raster holds

// Widths step by a quarter octave: a picture that grows smoothly is re-rasterised every ~19%.
int bucket(float v) {
    if (!(v > 4)) return 4;
    if (v >= kMaxRaster) return kMaxRaster;
    double k = std::ceil(4 * std::log2(static_cast<double>(v)));
    return std::min(kMaxRaster, static_cast<int>(std::ceil(std::pow(2.0, k / 4))));
}

}  // namespace

SDL_Texture* Pictures::to_texture(SDL_Surface* s, bool trimmed) {
    SDL_Texture* t = finish(s, false, trimmed);
    if (s) SDL_FreeSurface(s);
    return t;
}

SDL_Texture* Pictures::finish(SDL_Surface* src, bool mirrored, bool trimmed, uint32_t tint) {
    if (!src) return nullptr;
    // Screens and surfaces here are ARGB, and blending across two orders takes SDL's slow
    // per-pixel path in the software renderer: the copy is made in ARGB from nanosvg's ABGR (or
    // from any other format, converted first).
    SDL_Surface* converted = nullptr;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888 && src->format->format != SDL_PIXELFORMAT_ABGR8888) {
        converted = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return nullptr;
        src = converted;
    }
    SDL_Rect from{0, 0, src->w, src->h};
    if (trimmed) {
        // Worth it only when it saves a good part of the copy; a fully transparent picture keeps
        // one pixel.
        SDL_Rect ink = ink_bounds(src);
        if (ink.w == 0) ink = {0, 0, 1, 1};
        if (static_cast<double>(ink.w) * ink.h < 0.9 * static_cast<double>(src->w) * src->h) from = ink;
    }
    // Where the texture's pixels sit in the raster as drawn (the mirror image's, when mirrored).
    Trim trim{mirrored ? src->w - from.x - from.w : from.x, from.y, from.w, from.h, src->w, src->h};
    bool opaque = false;
    SDL_Surface* s = finished_copy(src, from, tint, mirrored, &opaque);
    if (converted) SDL_FreeSurface(converted);
    if (!s) return nullptr;
    if (opaque) solid_border(s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
        if (trim.w != trim.full_w || trim.h != trim.full_h) trims_[t] = trim;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        if (opaque) opaque_.insert(t);
    }
    if (t && keep_copies_ && !opaque)
        if (std::unique_ptr<RunCopy> copy = RunCopy::make(s)) copies_[t] = std::move(copy);
    SDL_FreeSurface(s);
    return t;
}

void Pictures::destroy(SDL_Texture* t) {
    opaque_.erase(t);
    trims_.erase(t);
    copies_.erase(t);
    SDL_DestroyTexture(t);
}

Pictures::Pictures(SDL_Renderer* renderer, host::Assets assets)
    : renderer_(renderer), assets_(std::move(assets)) {}

Pictures::~Pictures() {
    for (auto& [key, r] : raws_) SDL_FreeSurface(r.surface);
    for (auto& [key, b] : banded_) SDL_FreeSurface(b.surface);
    for (auto& [name, e] : entries_)
        for (auto& [w, r] : e.rasters) destroy(r.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

SDL_Texture* Pictures::step_raster(Entry& e, int width, int64_t variant) {
    Entry::Key key{width, 0, variant};
    if (auto it = e.rasters.find(key); it != e.rasters.end()) {
        it->second.used = frame_;
        return it->second.texture;
    }
    // A picture and its mirror image (a stand-in and its mirror's) share one rasterisation.
    SDL_Texture* t = finish(raw(e, width), variant & kMirrored, variant & kTrimmed);
    if (t) e.rasters[key] = {t, frame_};
    return t;
}

SDL_Texture* Pictures::exact_raster(Entry& e, int w, int h, int64_t variant) {
    // A raster made in bands is made at exactly this size. nanosvg otherwise keeps the art's
    // proportions: rasterise wide enough for both sides, then stretch the one side that is off
    // once, here, instead of on every frame.
    SDL_Surface* s = fitted_raw(e, w, h);
    SDL_Surface* fit = nullptr;
    if (!s) {
        s = raw(e, std::max(w, static_cast<int>(std::ceil(h * e.aspect))));
        if (s && (s->w != w || s->h != h)) {
            fit = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
            if (fit && SDL_SoftStretchLinear(s, nullptr, fit, nullptr) != 0) {
                SDL_FreeSurface(fit);
                fit = nullptr;
            }
            s = fit;
        }
    }
    const int64_t code = variant >> 2;  // a painted tint's rgb + 1
    SDL_Texture* t = finish(s, variant & kMirrored, variant & kTrimmed,
                            code > 0 ? static_cast<uint32_t>(code - 1) : 0xFFFFFFu);
    if (fit) SDL_FreeSurface(fit);
    if (t) e.rasters[{w, h, variant}] = {t, frame_};
    return t;
}

SDL_Texture* Pictures::bitmap_mirror(Entry& e) {
    Entry::Key key{0, 0, int64_t{kMirrored}};
    if (auto it = e.rasters.find(key); it != e.rasters.end()) return it->second.texture;
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Texture* t = finish(s, true, false);
    if (s) SDL_FreeSurface(s);
    if (!t) return nullptr;
    ++rasterisations_;
    e.rasters[key] = {t, frame_};
    return t;
}

template <class F>
SDL_Texture* Pictures::timed(F&& make) {
    const Uint64 t0 = SDL_GetPerformanceCounter();
    SDL_Texture* t = make();
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    add_spent(took);
    return t;
}

Pictures::Entry::Key Pictures::exact_key(const Entry& e, int w, int h, bool mirrored, bool trimmed,
                                         SDL_Color tint, bool paint, bool* paint_it) const {
    int64_t variant = (mirrored ? kMirrored : 0) | (trimmed ? kTrimmed : 0);
    uint32_t rgb = (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b;
    *paint_it =
        paint && rgb != 0xFFFFFFu &&
        (std::find(e.tints.begin(), e.tints.end(), rgb) != e.tints.end() || e.tints.size() < kMaxTints);
    if (*paint_it) variant |= (static_cast<int64_t>(rgb) + 1) << 2;
    return {w, h, variant};
}

void Pictures::note_tint(Entry& e, SDL_Color tint) {
    uint32_t rgb = (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b;
    if (std::find(e.tints.begin(), e.tints.end(), rgb) == e.tints.end()) e.tints.push_back(rgb);
}

SDL_Texture* Pictures::stand_in(Entry& e, float w, float h, bool mirrored, bool trimmed) {
    // The raster of this picture nearest in width that draws alike: facing the same way, with its
    // colour unpainted (the caller tints it), and holding the whole picture unless a trimmed one
    // may do (the caller places a trimmed texture by its trim).
    Entry::Raster* best = nullptr;
    int best_gap = 0;
    const int want = static_cast<int>(std::lround(std::max(w, h * e.aspect)));
    for (auto& [key, r] : e.rasters) {
        const int64_t variant = std::get<2>(key);
        if ((variant >> 2) != 0 || ((variant & kMirrored) != 0) != mirrored) continue;
        if ((variant & kTrimmed) && !trimmed) continue;
        const int width = std::get<0>(key);
        const int gap = std::abs(width - want);
        if (!best || gap < best_gap) best = &r, best_gap = gap;
    }
    if (best) {
        best->used = frame_;
        best->pinned = false;
        return best->texture;
    }
    // None yet: a quarter of the size costs a sixteenth of the time, and a large picture's stand-in
    // is smaller still (a full-screen backdrop's quarter would cost a slow phone two frames); it
    // shows only until the picture's own raster is made.
    const float quarter = static_cast<float>(want) / 4;
    const float widest = std::sqrt(kStandInPixels * e.aspect);
    const int64_t variant = mirrored ? int64_t{kMirrored} : int64_t{0};
    return timed([&] { return step_raster(e, bucket(std::min(quarter, widest)), variant); });
}

bool Pictures::warm(const std::string& name, float w, float h, host::Log& log, bool mirrored, bool trimmed,
                    SDL_Color tint, bool paint, double seconds) {
    if (!catalogue_loaded_) load_catalogue(log);
    Entry& e = entry(name, log);
    if (!e.usable || !e.svg) return true;
    w = std::fabs(w), h = std::fabs(h);
    int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    if (iw < 1 || ih < 1 || iw > kMaxRaster || ih > kMaxRaster) return true;
    bool paint_it = false;
    Entry::Key key = exact_key(e, iw, ih, mirrored, trimmed, tint, paint, &paint_it);
    if (auto it = e.rasters.find(key); it != e.rasters.end()) {
        // Kept for the coming scene, whatever it was used for before.
        it->second.used = frame_;
        it->second.pinned = true;
        return true;
    }
    if (!ready(e, iw, ih, seconds)) return false;
    const int64_t variant = std::get<2>(key);
    SDL_Texture* t = timed([&] { return exact_raster(e, iw, ih, variant); });
    if (!t) return true;
    if (paint_it) note_tint(e, tint);
    e.rasters[key].pinned = true;
    return true;
}

SDL_Texture* Pictures::get(const std::string& name, float w, float h, host::Log& log, bool mirrored,
                           bool trimmed, SDL_Color tint, bool* tinted) {
    if (tinted) *tinted = false;
    if (!catalogue_loaded_) load_catalogue(log);
    Entry& e = entry(name, log);
    if (!e.usable) return nullptr;
    if (!e.svg) {
        if (mirrored)
            if (SDL_Texture* t = bitmap_mirror(e)) return t;
        return e.rasters.begin()->second.texture;
    }
    w = std::fabs(w), h = std::fabs(h);
    int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    if (iw >= 1 && ih >= 1 && iw <= kMaxRaster && ih <= kMaxRaster) {
        bool paint_it = false;
        Entry::Key key = exact_key(e, iw, ih, mirrored, trimmed, tint, tinted != nullptr, &paint_it);
        if (auto it = e.rasters.find(key); it != e.rasters.end()) {
            it->second.used = frame_;
            it->second.pinned = false;
            if (paint_it) *tinted = true;
            return it->second.texture;
        }
        const int64_t variant = std::get<2>(key);
        bool pending = false;  // a large raster is being made a band at a time
        auto exact = [&]() -> SDL_Texture* {
            // A large picture drawn for the first time gets its stand-in before its first bands,
            // which take what the frame has left: the bands can wait, something must be drawn.
            if (e.rasters.empty() && banding(e, iw, ih)) stand_in(e, w, h, mirrored, trimmed);
            if (!ready(e, iw, ih, time_left())) {
                pending = true;
                return nullptr;
            }
            SDL_Texture* t = timed([&] { return exact_raster(e, iw, ih, variant); });
            if (t && paint_it) {
                note_tint(e, tint);
                *tinted = true;
            }
            return t;
        };
        // The first raster of a picture is made at its size (and so is another variant at a size
        // it already has: a unit facing the other way is a copy of the same art); after that a
        // new size must hold for a few frames, so that a picture that keeps growing is not
        // rasterised every frame.
        bool size_known = e.rasters.empty();
        if (auto it = e.rasters.lower_bound({iw, ih, INT64_MIN}); it != e.rasters.end())
            size_known = size_known || (std::get<0>(it->first) == iw && std::get<1>(it->first) == ih);
        if (size_known) {
            if (over_budget()) return stand_in(e, w, h, mirrored, trimmed);
            if (SDL_Texture* t = exact()) return t;
            if (pending) return stand_in(e, w, h, mirrored, trimmed);
        }
        Entry::Streak& st = e.sizes[{iw, ih}];
        if (st.frame + 1 == frame_ || st.frames == 0)
            ++st.frames;
        else if (st.frame != frame_)
            st.frames = 1;
        st.frame = frame_;
        if (st.frames >= kSteadyFrames && !over_budget()) {
            if (SDL_Texture* t = exact()) return t;
            if (pending) return stand_in(e, w, h, mirrored, trimmed);
        }
    }
    // Rasterise for the axis that needs the larger scale, so a stretched picture stays sharp.
    const int width = bucket(std::max(w, h * e.aspect));
    const int64_t variant = mirrored ? int64_t{kMirrored} : int64_t{0};
    // A large picture changing size (a backdrop fitted anew) keeps its old raster, scaled, until
    // its new size holds and gets its own raster, a band at a time.
    if ((over_budget() || (budget_ > 0 && large(e, width))) && !e.rasters.count({width, 0, variant}))
        return stand_in(e, w, h, mirrored, trimmed);
    return timed([&] { return step_raster(e, width, variant); });
}

SDL_Texture* Pictures::placeholder() {
    if (placeholder_) return placeholder_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                ((x + y) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    SDL_UnlockSurface(s);
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (placeholder_) {
        SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    }
    return placeholder_;
}

void Pictures::end_frame() {
    ++frame_;
    spent_ = 0;
    // A whole raster serves the variants made from it in its frame and the next (a picture and
    // its mirror image); a band-by-band one not advanced for a while is dropped.
    auto free_older_than = [this](auto& surfaces, uint64_t frames) {
        std::erase_if(surfaces, [&](auto& kept) {
            if (frame_ - kept.second.frame <= frames) return false;
            SDL_FreeSurface(kept.second.surface);
            return true;
        });
    };
    free_older_than(raws_, 2);
    free_older_than(banded_, kKeepFrames);
    for (auto& [name, e] : entries_) {
        if (!e.svg) continue;  // a bitmap has one texture and nothing to re-make it from
        for (auto it = e.rasters.begin(); it != e.rasters.end();) {
            if (frame_ - it->second.used > (it->second.pinned ? kKeepWarmFrames : kKeepFrames)) {
                destroy(it->second.texture);
                it = e.rasters.erase(it);
            } else {
                ++it;
            }
        }
        // A size not asked for in the frame that just ended has lost its streak.
        for (auto it = e.sizes.begin(); it != e.sizes.end();) {
            if (it->second.frame + 1 < frame_)
                it = e.sizes.erase(it);
            else
                ++it;
        }
    }
}

}  // namespace platform_sdl
