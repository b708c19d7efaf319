// picture_bands.cpp: rasterising SVG art, whole or a band of rows at a time, and the cost of a
// pixel learnt from each raster made.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>

#include "platform/sdl/pictures.h"

namespace platform_sdl {

namespace {

// With a frame budget, a picture that would take most of it to rasterise is made a band of rows at
// a time (a full-screen backdrop over several frames), each band worth this long at least.
constexpr double kMinBandSeconds = 0.003;
// How far from the art's own proportions a picture made in bands is still made at the size it is
// drawn: a raster stretched by this much would look no different.
constexpr double kFitSlack = 0.01;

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
    auto it = raws_.find({&e, width, 0});
    if (it == raws_.end()) {
        SDL_Surface* s = rasterise(e, width);
        if (!s) return nullptr;
        it = raws_.emplace(RawKey{&e, width, 0}, Raw{s, frame_}).first;
    }
    return it->second.surface;
}

SDL_Surface* Pictures::fitted_raw(Entry& e, int w, int h) {
    auto it = raws_.find({&e, w, h});
    return it == raws_.end() ? nullptr : it->second.surface;
}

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

std::string Pictures::band_svg(const Entry& e, int w, double h, int row, int rows) const {
    // The same picture with its view box cut to the rows, stretched freely over a size that a
    // raster `w` pixels across makes `rows` pixels tall: the band of the picture drawn w pixels
    // across and h rows tall.
    const Entry::Root& r = e.root;
    const double scale = static_cast<double>(w) / r.w;  // pixels per unit of the band's size
    const double units = r.box_h / h;                   // view box units per row
    const double top = r.box_y + row * units, tall = rows * units;
    std::string tag = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(r.w) + "\" height=\"" +
                      number(rows / scale) + "\" viewBox=\"" + number(r.box_x) + " " + number(top) + " " +
                      number(r.box_w) + " " + number(tall) + "\" preserveAspectRatio=\"none\"";
    return e.bytes.substr(0, r.begin) + tag + e.bytes.substr(r.end);
}

bool Pictures::fits(const Entry& e, int w, int h) const {
    const double own = static_cast<double>(e.root.w) / e.root.h;
    return std::fabs(static_cast<double>(w) / (h * own) - 1) <= kFitSlack;
}

bool Pictures::advance(Entry& e, int w, int h, double seconds) {
    const RawKey key{&e, w, h};
    if (raws_.count(key)) return true;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Banded& job = banded_[key];
    job.frame = frame_;
    // The raster's height: as asked, or (h 0) in the art's own proportions, counted in rows as
    // SDL_image counts them, and exact for placing the bands' view boxes.
    const double tall = h > 0 ? h : static_cast<double>(w) * e.root.h / e.root.w;
    if (!job.surface) {
        if (h == 0) h = static_cast<int>(SDL_ceilf(e.root.h * (static_cast<float>(w) / e.root.w)));
        // In the screen's pixel order: each band is converted as it is copied in, so the whole
        // raster is not converted again in the frame that makes its texture.
        job.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!job.surface) {
            banded_.erase(key);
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
        std::string svg = band_svg(e, w, tall, job.done, n);
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* band = rw ? IMG_LoadSizedSVG_RW(rw, w, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        // SDL_image rounds the band's size up: a column or row past the picture is left out.
        if (band && band->w >= out->w) {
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
    add_spent(static_cast<double>(SDL_GetPerformanceCounter() - start) / freq);
    if (job.done < out->h) return false;
    ++rasterisations_;
    raws_.emplace(key, Raw{out, frame_});
    banded_.erase(key);
    return true;
}

bool Pictures::large(const Entry& e, int width) const {
    return seconds_per_pixel_ * width * (width / e.aspect) > budget_ * 0.8;
}

std::optional<Pictures::RawKey> Pictures::band_key(Entry& e, int w, int h) {
    // Small pictures are made at once; large ones a band at a time while frames have the time.
    const int width = std::max(w, static_cast<int>(std::ceil(h * e.aspect)));
    if (budget_ <= 0 || !large(e, width) || !banded_root(e)) return std::nullopt;
    // Near the art's own proportions (a picture fitted to the screen, off by a rounding), the
    // bands are made at the size drawn: stretching a full-screen raster by a pixel costs a browser
    // more than a frame. Otherwise in the art's proportions, stretched in the frame that makes the
    // texture, as a picture made whole is.
    return fits(e, w, h) ? RawKey{&e, w, h} : RawKey{&e, width, 0};
}

bool Pictures::banding(Entry& e, int w, int h) {
    const std::optional<RawKey> key = band_key(e, w, h);
    return key && !raws_.count(*key);
}

bool Pictures::ready(Entry& e, int w, int h, double seconds) {
    const std::optional<RawKey> key = band_key(e, w, h);
    if (!key) return true;
    if (auto it = raws_.find(*key); it != raws_.end())
        // A texture made from a large raster costs a browser a good part of a frame's budget: a
        // frame that has made little else yet makes it, or else the next (the raster is kept two
        // frames).
        return frame_spent() < kMinBandSeconds || it->second.frame + 2 <= frame_;
    if (seconds <= 0) return false;
    // The frame that makes the last band does not make the texture too: that (the raster copied
    // and handed to the graphics) costs as much as a few bands in a browser.
    advance(e, std::get<1>(*key), std::get<2>(*key), seconds);
    return false;
}

}  // namespace platform_sdl
