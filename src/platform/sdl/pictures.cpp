// pictures.cpp: catalogue parsing, art loading and the rasterised sizes.
#include "platform/sdl/pictures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/log.h"
#include "platform/sdl/run_copy.h"

namespace platform_sdl {

namespace {

constexpr uint64_t kKeepFrames = 600;  // an unused raster is freed after ten seconds
constexpr int kMaxRaster = 4096;
constexpr int kSteadyFrames = 3;  // frames at one size before it earns an exact raster
constexpr size_t kMaxTints = 4;   // tints painted per picture; more are modulated

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Widths step by a quarter octave: a picture that grows smoothly is re-rasterised every ~19%.
int bucket(float v) {
    if (!(v > 4)) return 4;
    if (v >= kMaxRaster) return kMaxRaster;
    double k = std::ceil(4 * std::log2(static_cast<double>(v)));
    return std::min(kMaxRaster, static_cast<int>(std::ceil(std::pow(2.0, k / 4))));
}

bool read_file(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool is_svg_name(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Opaque inside its outermost pixels: nanosvg soft-edges the border of even a full-canvas
// rectangle, and drawing that one-pixel seam solid is invisible.
bool fully_opaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (s->format->BytesPerPixel != 4 || s->w < 3 || s->h < 3) return false;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 1; y + 1 < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 1; x + 1 < s->w; ++x)
            if ((row[x] & s->format->Amask) != s->format->Amask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// Makes the outermost pixels of a picture that is opaque inside them opaque too, each taking the
// colour of its inner neighbour: copied without blending, the soft edge nanosvg leaves would show
// its raw colour as a bright seam, which is plain to see where scenery continues beside itself.
void solid_border(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || s->w < 3 || s->h < 3) return;
    SDL_LockSurface(s);
    auto row = [&](int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    };
    const uint32_t a = s->format->Amask;
    for (int y = 1; y + 1 < s->h; ++y) {
        uint32_t* r = row(y);
        r[0] = r[1] | a;
        r[s->w - 1] = r[s->w - 2] | a;
    }
    for (int x = 0; x < s->w; ++x) {
        row(0)[x] = row(1)[x] | a;
        row(s->h - 1)[x] = row(s->h - 2)[x] | a;
    }
    SDL_UnlockSurface(s);
}

// Multiplies the colour of every pixel of a 32-bit ARGB surface by the rgb tint, as SDL's colour
// modulation does.
void paint(SDL_Surface* s, uint32_t rgb) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    const uint32_t tr = (rgb >> 16) & 255, tg = (rgb >> 8) & 255, tb = rgb & 255;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x];
            uint32_t r = ((p >> 16) & 255) * tr / 255, g = ((p >> 8) & 255) * tg / 255,
                     b = (p & 255) * tb / 255;
            row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(s);
}

// Flips a 32-bit surface left to right in place.
void mirror(SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        std::reverse(row, row + s->w);
    }
    SDL_UnlockSurface(s);
}

}  // namespace

SDL_Texture* Pictures::to_texture(SDL_Surface* s, bool trimmed) {
    if (!s) return nullptr;
    // nanosvg writes ABGR; screens and surfaces here are ARGB, and blending across the two orders
    // takes SDL's slow per-pixel path in the software renderer.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return nullptr;
        s = argb;
    }
    Trim trim{0, 0, s->w, s->h, s->w, s->h};
    if (trimmed && s->format->Amask) {
        // Worth it only when it saves a good part of the copy; a fully transparent picture keeps
        // one pixel.
        SDL_Rect ink = ink_bounds(s);
        if (ink.w == 0) ink = {0, 0, 1, 1};
        if (static_cast<double>(ink.w) * ink.h < 0.9 * static_cast<double>(s->w) * s->h) {
            SDL_Surface* inked =
                SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (inked) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(s, &ink, inked, nullptr);
                SDL_FreeSurface(s);
                s = inked;
                trim.x = ink.x, trim.y = ink.y, trim.w = ink.w, trim.h = ink.h;
            }
        }
    }
    bool opaque = fully_opaque(s);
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

std::map<std::string, std::string> parse_picture_catalogue(std::string_view text,
                                                           const std::string& file_name,
                                                           std::vector<std::string>& errors) {
    std::map<std::string, std::string> out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t start = 0;
    for (int line_no = 1; start <= text.size(); ++line_no) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        std::string_view t = trim(line);
        if (t.empty() || t.front() == '#') continue;
        std::string where = file_name + ":" + std::to_string(line_no) + ": ";
        size_t eq = t.rfind(" = ");
        if (eq == std::string_view::npos) {
            errors.push_back(where + "expected \"name = file.svg\", got \"" + std::string(t) + "\"");
            continue;
        }
        std::string name(trim(t.substr(0, eq))), file(trim(t.substr(eq + 3)));
        if (name.empty() || file.empty()) {
            errors.push_back(where + "expected a picture name and a file on both sides of \" = \"");
            continue;
        }
        if (!out.emplace(name, file).second)
            errors.push_back(where + "picture \"" + name + "\" is listed twice; the first line stands");
    }
    return out;
}

Pictures::Pictures(SDL_Renderer* renderer, std::string art_dir)
    : renderer_(renderer), art_dir_(std::move(art_dir)) {}

Pictures::~Pictures() {
    for (auto& [name, e] : entries_)
        for (auto& [w, r] : e.rasters) destroy(r.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void Pictures::load_catalogue(host::Log& log) {
    catalogue_loaded_ = true;
    std::string path = art_dir_ + "/catalogue.txt";
    std::string text;
    if (!read_file(std::filesystem::u8path(path), text)) {
        log.warn_once("pictures:catalogue",
                      "picture catalogue " + path + " not found: every picture is drawn as a placeholder");
        return;
    }
    catalogue_found_ = true;
    std::vector<std::string> errors;
    files_ = parse_picture_catalogue(text, path, errors);
    for (const std::string& e : errors) log.warn_once("pictures:" + e, e);
}

Pictures::Entry& Pictures::entry(const std::string& name, host::Log& log) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    Entry& e = entries_[name];
    auto file = files_.find(name);
    if (file == files_.end()) {
        // Without a catalogue the one message about it says it all.
        if (catalogue_found_)
            log.warn_once("picture:" + name, "picture \"" + name + "\" is not in the picture catalogue " +
                                                 art_dir_ + "/catalogue.txt: drawn as a placeholder");
        return e;
    }
    std::string path = art_dir_ + "/" + file->second;
    auto fail = [&](const std::string& why) {
        log.warn_once("picture:" + name,
                      "picture \"" + name + "\": " + path + " " + why + ": drawn as a placeholder");
    };
    if (!read_file(std::filesystem::u8path(path), e.bytes)) {
        fail("cannot be read");
        return e;
    }
    e.svg = is_svg_name(file->second);
    if (e.svg) {
        // nanosvg reads almost anything as an empty picture: insist on an <svg> element.
        if (e.bytes.find("<svg") == std::string::npos) {
            fail("is not an SVG file");
            return e;
        }
        // A file cut short (an interrupted copy) would show whatever part came before the cut.
        if (e.bytes.find("</svg") == std::string::npos) {
            fail("is cut short or damaged: expected a closing </svg>");
            return e;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
        SDL_Surface* probe = rw ? IMG_LoadSizedSVG_RW(rw, 64, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!probe || probe->w <= 0 || probe->h <= 0) {
            fail(std::string("does not parse as SVG (") + IMG_GetError() + ")");
            if (probe) SDL_FreeSurface(probe);
            return e;
        }
        e.aspect = static_cast<float>(probe->w) / static_cast<float>(probe->h);
        SDL_FreeSurface(probe);
        e.usable = true;
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
        SDL_Texture* t = rw ? to_texture(IMG_Load_RW(rw, 1)) : nullptr;
        if (!t) {
            fail(std::string("cannot be loaded (") + IMG_GetError() + ")");
            return e;
        }
        ++rasterisations_;
        e.rasters[{0, 0, int64_t{0}}] = {t, frame_};
        e.usable = true;
    }
    return e;
}

SDL_Surface* Pictures::rasterise(const Entry& e, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    if (s) ++rasterisations_;
    return s;
}

SDL_Texture* Pictures::step_raster(Entry& e, int width, int64_t variant) {
    Entry::Key key{width, 0, variant};
    if (auto it = e.rasters.find(key); it != e.rasters.end()) {
        it->second.used = frame_;
        return it->second.texture;
    }
    SDL_Surface* s = rasterise(e, width);
    if (variant & kMirrored) mirror(s);
    SDL_Texture* t = to_texture(s, variant & kTrimmed);
    if (t) e.rasters[key] = {t, frame_};
    return t;
}

SDL_Texture* Pictures::exact_raster(Entry& e, int w, int h, int64_t variant) {
    // nanosvg keeps the art's proportions: rasterise wide enough for both sides, then stretch the
    // one side that is off once, here, instead of on every frame.
    SDL_Surface* s = rasterise(e, std::max(w, static_cast<int>(std::ceil(h * e.aspect))));
    if (s && (s->w != w || s->h != h)) {
        SDL_Surface* fit = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
        if (fit && SDL_SoftStretchLinear(s, nullptr, fit, nullptr) != 0) {
            SDL_FreeSurface(fit);
            fit = nullptr;
        }
        SDL_FreeSurface(s);
        s = fit;
    }
    if (int64_t code = variant >> 2; code > 0 && s) {
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = argb;
        }
        if (s) paint(s, static_cast<uint32_t>(code - 1));
    }
    if (variant & kMirrored) mirror(s);
    SDL_Texture* t = to_texture(s, variant & kTrimmed);
    if (t) e.rasters[{w, h, variant}] = {t, frame_};
    return t;
}

SDL_Texture* Pictures::bitmap_mirror(Entry& e) {
    Entry::Key key{0, 0, int64_t{kMirrored}};
    if (auto it = e.rasters.find(key); it != e.rasters.end()) return it->second.texture;
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = argb;
    }
    mirror(s);
    SDL_Texture* t = to_texture(s);
    if (!t) return nullptr;
    ++rasterisations_;
    e.rasters[key] = {t, frame_};
    return t;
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
        int64_t variant = (mirrored ? kMirrored : 0) | (trimmed ? kTrimmed : 0);
        uint32_t rgb = (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b;
        bool paint_it =
            tinted && rgb != 0xFFFFFFu &&
            (std::find(e.tints.begin(), e.tints.end(), rgb) != e.tints.end() || e.tints.size() < kMaxTints);
        if (paint_it) variant |= (static_cast<int64_t>(rgb) + 1) << 2;
        Entry::Key key{iw, ih, variant};
        if (auto it = e.rasters.find(key); it != e.rasters.end()) {
            it->second.used = frame_;
            if (paint_it) *tinted = true;
            return it->second.texture;
        }
        // The first raster of a picture is made at its size (and so is another variant at a size
        // it already has: a unit facing the other way is a copy of the same art); after that a
        // new size must hold for a few frames, so that a picture that keeps growing is not
        // rasterised every frame.
        bool size_known = e.rasters.empty();
        if (auto it = e.rasters.lower_bound({iw, ih, INT64_MIN}); it != e.rasters.end())
            size_known = size_known || (std::get<0>(it->first) == iw && std::get<1>(it->first) == ih);
        if (size_known)
            if (SDL_Texture* t = exact_raster(e, iw, ih, variant)) {
                if (paint_it) {
                    if (std::find(e.tints.begin(), e.tints.end(), rgb) == e.tints.end())
                        e.tints.push_back(rgb);
                    *tinted = true;
                }
                return t;
            }
        Entry::Streak& st = e.sizes[{iw, ih}];
        if (st.frame + 1 == frame_ || st.frames == 0)
            ++st.frames;
        else if (st.frame != frame_)
            st.frames = 1;
        st.frame = frame_;
        if (st.frames >= kSteadyFrames)
            if (SDL_Texture* t = exact_raster(e, iw, ih, variant)) {
                if (paint_it) {
                    if (std::find(e.tints.begin(), e.tints.end(), rgb) == e.tints.end())
                        e.tints.push_back(rgb);
                    *tinted = true;
                }
                return t;
            }
    }
    // Rasterise for the axis that needs the larger scale, so a stretched picture stays sharp.
    return step_raster(e, bucket(std::max(w, h * e.aspect)), mirrored ? int64_t{kMirrored} : int64_t{0});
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
    for (auto& [name, e] : entries_) {
        if (!e.svg) continue;  // a bitmap has one texture and nothing to re-make it from
        for (auto it = e.rasters.begin(); it != e.rasters.end();) {
            if (frame_ - it->second.used > kKeepFrames) {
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
