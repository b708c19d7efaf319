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
// One made ahead for a coming scene is kept until that scene draws it, or a minute at most.
constexpr uint64_t kKeepWarmFrames = 3600;
constexpr int kMaxRaster = 4096;
constexpr int kSteadyFrames = 3;  // frames at one size before it earns an exact raster
constexpr size_t kMaxTints = 4;   // tints painted per picture; more are modulated
// With a frame budget, a picture that would take most of it to rasterise is made a band of rows at
// a time (a full-screen backdrop over several frames), each band worth this long at least.
constexpr double kMinBandSeconds = 0.003;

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
    for (auto& [key, r] : raws_) SDL_FreeSurface(r.surface);
    for (auto& [key, b] : banded_) SDL_FreeSurface(b.surface);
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
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    if (s) {
        ++rasterisations_;
        learn(start, s->w, s->h);
    }
    return s;
}

void Pictures::learn(Uint64 start, int w, int h) {
    // What a pixel costs on this machine (a browser's WebAssembly runs nanosvg several times slower
    // than the desktop), for sizing the bands.
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    const double pixels = static_cast<double>(w) * static_cast<double>(h);
    if (pixels < 4096) return;  // too small to tell a pixel's cost from the file's
    seconds_per_pixel_ = 0.7 * seconds_per_pixel_ + 0.3 * (took / pixels);
}

SDL_Surface* Pictures::raw(Entry& e, int width) {
    auto it = raws_.find({&e, width});
    if (it == raws_.end()) {
        SDL_Surface* s = rasterise(e, width);
        if (!s) return nullptr;
        it = raws_.emplace(std::pair{&e, width}, Raw{s, frame_}).first;
    }
    return SDL_DuplicateSurface(it->second.surface);
}

namespace {

// A number of the root element, as the SVG file writes it: plain, no unit.
bool plain_number(std::string_view tag, std::string_view attribute, std::vector<float>& out) {
    std::string key(1, ' ');  // appended, not "literal" + string: GCC 12 -O3 warns falsely on that
    key.append(attribute).append("=\"");
    size_t at = tag.find(key);
    if (at == std::string_view::npos) return false;
    at += key.size();
    size_t end = tag.find('"', at);
    if (end == std::string_view::npos) return false;
    std::string value(tag.substr(at, end - at));
    for (char& c : value)
        if (c == ',') c = ' ';
    std::istringstream in(value);
    in.imbue(std::locale::classic());
    float v = 0;
    size_t before = out.size();
    while (in >> v) out.push_back(v);
    return in.eof() && out.size() > before;
}

std::string number(double v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(9);
    out << v;
    return out.str();
}

}  // namespace

bool Pictures::banded_root(Entry& e) {
    if (e.root_checked) return e.root.ok;
    e.root_checked = true;
    size_t begin = e.bytes.find("<svg");
    size_t end = begin == std::string::npos ? begin : e.bytes.find('>', begin);
    if (end == std::string::npos) return false;
    std::string_view tag(e.bytes.data() + begin, end - begin);
    std::vector<float> w, h, box;
    if (!plain_number(tag, "width", w) || !plain_number(tag, "height", h) ||
        !plain_number(tag, "viewBox", box) || w.size() != 1 || h.size() != 1 || box.size() != 4 ||
        !(w[0] > 0 && h[0] > 0 && box[2] > 0 && box[3] > 0))
        return false;
    // Rows are cut out of the view box, which must map onto the picture alike on both axes
    // (or be stretched freely): otherwise the cut would shift the picture.
    const bool stretched = tag.find("preserveAspectRatio=\"none\"") != std::string_view::npos;
    if (!stretched && std::fabs(w[0] / box[2] - h[0] / box[3]) > 1e-6f * (w[0] / box[2])) return false;
    e.root = {true, begin, end, w[0], h[0], box[0], box[1], box[2], box[3]};
    return true;
}

std::string Pictures::band_svg(const Entry& e, int width, int row, int rows) const {
    // The picture's rows [row, row + rows) at `width` pixels across: the same picture with its
    // view box cut to them, and its height to match, drawn at the same scale.
    const Entry::Root& r = e.root;
    const double scale = static_cast<double>(width) / r.w;  // pixels per unit of the picture's size
    const double units = r.box_h / r.h;                     // view box units per unit of size
    const double top = r.box_y + row / scale * units, tall = rows / scale * units;
    std::string tag = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(r.w) + "\" height=\"" +
                      number(rows / scale) + "\" viewBox=\"" + number(r.box_x) + " " + number(top) + " " +
                      number(r.box_w) + " " + number(tall) + "\" preserveAspectRatio=\"none\"";
    return e.bytes.substr(0, r.begin) + tag + e.bytes.substr(r.end);
}

bool Pictures::advance(Entry& e, int width, double seconds) {
    if (raws_.count({&e, width})) return true;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Banded& job = banded_[{&e, width}];
    job.frame = frame_;
    if (!job.surface) {
        // The whole raster's size, as SDL_image sizes it.
        const float scale = static_cast<float>(width) / e.root.w;
        const int w = static_cast<int>(SDL_ceilf(e.root.w * scale)),
                  h = static_cast<int>(SDL_ceilf(e.root.h * scale));
        job.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!job.surface) {
            banded_.erase({&e, width});
            return false;
        }
        SDL_FillRect(job.surface, nullptr, 0);
    }
    SDL_Surface* out = job.surface;
    while (job.done < out->h) {
        // As many rows as the time left allows at the cost learnt so far (a few milliseconds' worth
        // at least, so that the cost of reading the file is not paid for every few rows).
        const double left = std::max(
            seconds - static_cast<double>(SDL_GetPerformanceCounter() - start) / freq, kMinBandSeconds);
        const int rows = std::clamp(static_cast<int>(left / (seconds_per_pixel_ * out->w)), 8, out->h);
        const int n = std::min(rows, out->h - job.done);
        const Uint64 band_start = SDL_GetPerformanceCounter();
        std::string svg = band_svg(e, width, job.done, n);
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* band = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (band && band->w == out->w && band->format->format == out->format->format) {
            SDL_Rect from{0, 0, out->w, std::min(n, band->h)}, to{0, job.done, out->w, from.h};
            SDL_SetSurfaceBlendMode(band, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(band, &from, out, &to);
            learn(band_start, band->w, band->h);
        }
        if (band) SDL_FreeSurface(band);
        job.done += n;
        const double took = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
        if (took >= seconds) break;
    }
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
    spent_ += took;
    total_spent_ += took;
    if (job.done < out->h) return false;
    ++rasterisations_;
    raws_.emplace(std::pair{&e, width}, Raw{out, frame_});
    banded_.erase({&e, width});
    return true;
}

bool Pictures::large(const Entry& e, int width) const {
    return seconds_per_pixel_ * width * (width / e.aspect) > budget_ * 0.8;
}

bool Pictures::ready(Entry& e, int w, int h, double seconds) {
    // Small pictures are made at once; large ones a band at a time while frames have the time.
    const int width = std::max(w, static_cast<int>(std::ceil(h * e.aspect)));
    if (budget_ <= 0 || raws_.count({&e, width}) || !large(e, width) || !banded_root(e)) return true;
    if (seconds <= 0) return false;
    return advance(e, width, seconds);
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
    SDL_Surface* s = raw(e, std::max(w, static_cast<int>(std::ceil(h * e.aspect))));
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

template <class F>
SDL_Texture* Pictures::timed(F&& make) {
    const Uint64 t0 = SDL_GetPerformanceCounter();
    SDL_Texture* t = make();
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    spent_ += took;
    total_spent_ += took;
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
    // None yet: a quarter of the size costs a sixteenth of the time.
    const int64_t variant = mirrored ? int64_t{kMirrored} : int64_t{0};
    return timed([&] { return step_raster(e, bucket(static_cast<float>(want) / 4), variant); });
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
            if (!ready(e, iw, ih, budget_ - spent_)) {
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
