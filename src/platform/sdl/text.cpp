// text.cpp: font faces per pixel size, script runs composed side by side on one baseline, and the
// block cache.
#include "platform/sdl/text.h"

#include <algorithm>
#include <vector>

#include "host/log.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/run_copy.h"
#include "platform/sdl/thai_break.h"
#include "platform/sdl/utf8.h"

namespace platform_sdl {

namespace {

// Frames an unused block stays cached; text that changes every frame (a timer) leaves one stale
// block per frame behind, so the window is short.
constexpr uint64_t kKeepFrames = 120;
// Faces are kept far longer, a few dozen at most: opening one costs a slow phone several frames'
// worth of work, and scenes come back to the same few sizes (a number that grows as it floats up
// passes through a size a frame).
constexpr uint64_t kKeepFaceFrames = 3600;
// Checked in end_frame(), which closes the least recently used faces until this many are left;
// within a frame the count can go higher.
constexpr size_t kMaxFaces = 48;
constexpr size_t kMaxWidths = 4096;         // lines measured kept per size
constexpr uint64_t kKeepWarmFrames = 3600;  // a block made ahead for a coming scene
// Above this count end_frame() stops waiting for kKeepFrames and drops every unpinned block the
// frame just drawn did not use. Pinned blocks and those just used stay, so the cache can still
// hold more than this.
constexpr size_t kMaxBlocks = 2048;
constexpr int kMaxPixelSize = 512;
constexpr size_t kMaxTints = 4;  // colours painted per block; more are modulated

// Zero-width spaces only mark break points; the fonts would draw them as boxes.
std::string without_zero_width(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The mark is three bytes long: two are skipped here and the third by the loop's own step.
        // Near the end of the text compare() sees fewer than three bytes, which never match.
        if (s.compare(i, 3, "\xE2\x80\x8B") == 0) {
            i += 2;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Lays a white glyph surface onto the block: alpha "over" alpha, colour stays white. Done by hand
// because SDL's blend would darken the edges against the block's transparent black.
void composite(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
    // Glyphs may reach past the block, as when a line was cut to the largest texture, so rows and
    // columns outside it are skipped rather than written.
    SDL_Surface* s = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888)
        s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    SDL_LockSurface(dst);
    for (int y = 0; y < s->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* sp = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        auto* dp = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < s->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            uint32_t a = sp[x] >> 24;
            if (a == 0) continue;
            uint32_t d = dp[tx] >> 24;
            // Coverage adds up where glyphs overlap, without passing 255: 128 over 128 gives 128 +
            // 128 * 127 / 255 = 191. Over an empty pixel the glyph's alpha is kept as it is.
            uint32_t out = a + d * (255 - a) / 255;
            dp[tx] = (out << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(s);
    // Only a converted copy is freed here; the surface passed in stays the caller's.
    if (s != src) SDL_FreeSurface(s);
}

int text_width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    // Empty text and text that cannot be measured both count as zero wide, so one bad run does not
    // spoil the sum for its line.
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

// Lowers max_texture_ to the smaller of the renderer's two limits, since the one number bounds
// both a block's width and its height. A limit of 0 means the renderer names none, and the default
// stands.
TextRenderer::TextRenderer(SDL_Renderer* renderer, host::Assets assets)
    : renderer_(renderer), assets_(std::move(assets)) {
    TTF_Init();
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) max_texture_ = std::min(max_texture_, info.max_texture_width);
        if (info.max_texture_height > 0) max_texture_ = std::min(max_texture_, info.max_texture_height);
    }
}

// The order matters: textures go while the renderer still exists, so it must outlive this object,
// and the fonts are closed before TTF_Quit() ends the library they belong to.
TextRenderer::~TextRenderer() {
    for (auto& [key, e] : blocks_) release(e);
    for (auto& [key, f] : faces_) {
        if (f.thai) TTF_CloseFont(f.thai);
        if (f.latin) TTF_CloseFont(f.latin);
    }
    TTF_Quit();
}

// Reads each file once and keeps the result, a failed read included, so a missing font is not
// looked for again at every new size. Open fonts read straight from the stored bytes, and
// open_face() holds a pointer to one entry while asking for others, so entries must neither move
// nor change once made.
const TextRenderer::FontFile& TextRenderer::font_file(std::string_view name) {
    if (auto it = font_files_.find(name); it != font_files_.end()) return it->second;
    FontFile f;
    // Through the resolver, as every asset: a plain file, read whole with a bound, so that a FIFO
    // at a font's name cannot hold the game and FreeType reads from memory the resolver checked.
    f.file = assets_.read(host::AssetKind::font, name, f.bytes);
    return font_files_.emplace(std::string(name), std::move(f)).first->second;
}

// The first of the face's files that opens and draws its script's letters. A file that is there
// but damaged or wrong gets one warning naming it, and the next file that works stands in.
TTF_Font* TextRenderer::open_face(FontFace face, int px, host::Log* log) {
    const bool thai = face == FontFace::thai_regular || face == FontFace::thai_bold;
    const Uint32 letter = thai ? 0x0E01 : 'A';  // ก, or A
    const FontFile* refused = nullptr;          // the first file there that could not be used
    std::string why;
    for (std::string_view name : font_names(face)) {
        const FontFile& f = font_file(name);
        // A missing file is normal, since the list names alternatives; it is passed over without
        // becoming the one the warning names.
        if (f.file.status == host::FileRead::missing) continue;
        std::string reason = f.file.why;
        TTF_Font* font = nullptr;
        if (f.file.ok()) {
            // The bytes are not copied: the font reads from font_files_ for as long as it is open.
            // The 1 passed to TTF_OpenFontRW hands the stream over, to be closed with the font.
            SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
            font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
            if (!font) reason = TTF_GetError();
            // A font can open well and still lack the script; without this test it would be taken,
            // and the letters would show as boxes although a later file has them.
            if (font && !TTF_GlyphIsProvided32(font, letter)) {
                reason = thai ? "it draws no Thai letters" : "it draws no Latin letters";
                TTF_CloseFont(font);
                font = nullptr;
            }
        }
        if (font) {
            if (refused && log)
                log->warn_once("font:" + refused->file.path, "cannot use font " + refused->file.path + " (" +
                                                                 why + "); drawing with " + f.file.path +
                                                                 " instead");
            return font;
        }
        if (!refused) refused = &f, why = reason;
    }
    if (refused && log)
        log->warn_once("font:" + refused->file.path, "cannot open font " + refused->file.path + ": " + why);
    return nullptr;
}

// Gives the pair of fonts for a size and weight, opening them on first use, or null when neither
// script has a font. That failure is stored too, as an entry without a latin font, so the files
// are not tried again on each call. The pointer leads into faces_ and holds until end_frame()
// closes the entry.
TextRenderer::Faces* TextRenderer::faces(int px, bool bold, host::Log* log) {
    px = std::clamp(px, 1, kMaxPixelSize);
    auto key = std::make_pair(px, bold);
    if (auto it = faces_.find(key); it != faces_.end()) {
        it->second.used = frame_;
        return it->second.latin ? &it->second : nullptr;
    }
    ++sizes_opened_;
    Faces f;
    f.latin = open_face(bold ? FontFace::latin_bold : FontFace::latin_regular, px, log);
    f.thai = open_face(bold ? FontFace::thai_bold : FontFace::thai_regular, px, log);
    if (f.thai && TTF_SetFontScriptName(f.thai, "Thai") != 0 && log)
        log->warn_once("font:script", std::string("this SDL2_ttf cannot set a font's script (") +
                                          TTF_GetError() + "): Thai marks may not stack");
    // With only a Thai font, it takes the latin place. Later code can then treat latin as the font
    // that must exist and thai as optional.
    if (!f.latin) std::swap(f.latin, f.thai);
    if (!f.latin) {
        if (log)
            log->warn_once(
                "font:none",
                "no font found for text (install fonts-noto-core or fonts-thai-tlwg): text is not drawn");
        faces_[key] = f;
        return nullptr;
    }
    if (!f.thai && log)
        log->warn_once(
            "font:thai",
            "no Thai font found (install fonts-noto-core or fonts-thai-tlwg): Thai shows as boxes");
    // SDL_ttf gives the descent as a negative number, so it is negated before comparing. The line
    // must hold both fonts on one baseline: ascents 20 and 24 with descents 5 and 9 give a height
    // of 24 + 9 = 33.
    int descent = -TTF_FontDescent(f.latin);
    f.ascent = TTF_FontAscent(f.latin);
    f.line_skip = TTF_FontLineSkip(f.latin);
    if (f.thai) {
        f.ascent = std::max(f.ascent, TTF_FontAscent(f.thai));
        descent = std::max(descent, -TTF_FontDescent(f.thai));
        f.line_skip = std::max(f.line_skip, TTF_FontLineSkip(f.thai));
    }
    f.height = f.ascent + descent;
    // render_block() divides by the line skip, so it must not be zero.
    f.line_skip = std::max(f.line_skip, 1);
    f.used = frame_;
    return &(faces_[key] = f);
}

// Adds up the script runs, each measured in the font that render_block() will draw it with; the
// two must choose fonts alike, or lines would be aligned and cut by the wrong width.
float TextRenderer::line_width(std::string_view line, Faces& f) {
    std::string clean = without_zero_width(line);
    if (auto it = f.widths.find(clean); it != f.widths.end()) return it->second;
    int w = 0;
    for (const ScriptRun& run : script_runs(clean)) {
        TTF_Font* font = run.thai && f.thai ? f.thai : f.latin;
        w += text_width(font, std::string(run.text));
    }
    // A full table is emptied at once instead of tracking which line is oldest; the lines still in
    // use are simply measured again.
    if (f.widths.size() >= kMaxWidths) f.widths.clear();
    f.widths.emplace(std::move(clean), static_cast<float>(w));
    return static_cast<float>(w);
}

// Passes no log, so measuring never warns about fonts. Without a usable font the width is 0.
float TextRenderer::measure(std::string_view line, int px, bool bold) {
    Faces* f = faces(px, bold, nullptr);
    return f ? line_width(clean_text(line), *f) : 0;
}

namespace {

// Thai vowel and tone marks that sit above or below the letter before them.
bool is_thai_mark(uint32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

// Offsets in `s` where a cut may fall: code point starts that are not a mark.
std::vector<size_t> cut_points(const std::string& s) {
    // For "กิน" the offsets are 0, 6 and 9: the vowel at 3 belongs to the letter before it and
    // gives no cut. The end of the text is added last, so the list is never empty.
    std::vector<size_t> points;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        uint32_t c = b;
        // Thai letters take three bytes in UTF-8, so only that length is decoded: E0 B8 B4 gives
        // 0x0E00 + 0x34 = 0x0E34, a mark. For other lengths c stays the lead byte, which is below
        // the range of the marks.
        if (n == 3 && i + 2 < s.size())
            c = ((b & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        if (!is_thai_mark(c)) points.push_back(i);
        i += n;
    }
    points.push_back(s.size());
    return points;
}

}  // namespace

// Shortens a line to `width` with an ellipsis, cutting its end, or its beginning when keep_end is
// set, and never between a Thai letter and its marks. A line that already fits comes back
// unchanged and is not cached.
std::string TextRenderer::fit_line(const std::string& line, int px, bool bold, float width, bool keep_end) {
    if (measure(line, px, bold) <= width) return line;
    // Measured widths are whole pixels, so dropping the fraction loses nothing: 100.2 and 100.9
    // admit the same texts and share an entry.
    const Key key{line, px, bold, static_cast<int>(width), keep_end ? 1 : 0};
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    static const std::string kEllipsis = "\xE2\x80\xA6";
    const std::vector<size_t> points = cut_points(line);
    // The longest part that fits with the ellipsis: widths grow with the part, so search.
    auto shown = [&](size_t k) {
        // k counts the pieces kept. With cuts at 0, 6 and 9, k = 1 keeps bytes 0 to 6 before the
        // ellipsis, or bytes 6 to 9 after it; k = 0 leaves the ellipsis alone.
        return keep_end ? kEllipsis + line.substr(points[points.size() - 1 - k])
                        : line.substr(0, points[k]) + kEllipsis;
    };
    size_t lo = 0, hi = points.size() - 1;
    while (lo < hi) {
        // Rounded up so that the search ends: with lo = 3 and hi = 4, rounding down would try 3
        // again and again. k = 0 is never tested, so the ellipsis alone is the result even where
        // it is too wide itself.
        const size_t mid = (lo + hi + 1) / 2;
        if (measure(shown(mid), px, bold) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    std::string result = shown(lo);
    if (fitted_.size() > 256) fitted_.clear();
    fitted_.emplace(key, result);
    return result;
}

// Draws the text in white on a transparent surface just large enough for its lines; the caller
// owns the surface. Null means that it could not be made. Colour comes later, in tinted() or when
// the block is drawn.
SDL_Surface* TextRenderer::render_block(std::string_view text, Faces& f, int wrap_width, int align) {
    std::vector<std::string> lines;
    if (wrap_width > 0) {
        lines = wrap_lines(text, static_cast<float>(wrap_width),
                           [&](std::string_view s) { return line_width(s, f); });
    } else {
        size_t start = 0;
        // Every newline starts a line, also at the end: "a\n" gives "a" and an empty line, which
        // keeps its height in the block.
        while (true) {
            size_t nl = text.find('\n', start);
            lines.emplace_back(
                text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
    }
    // Text past the largest texture is not drawn: a runaway string must not take the frame down.
    size_t max_lines = static_cast<size_t>(std::max(1, (max_texture_ - f.height) / f.line_skip + 1));
    // The first line takes the full height and each further one a line skip. With a limit of 4096,
    // a height of 40 and a skip of 36, that is 4056 / 36 + 1 = 113 lines, 4072 pixels high.
    if (lines.size() > max_lines) lines.resize(max_lines);

    std::vector<std::string> shown;
    std::vector<int> widths;
    // Starts at 1 so that a block of empty lines still has a valid surface.
    int block_w = 1;
    for (const std::string& line : lines) {
        shown.push_back(without_zero_width(line));
        widths.push_back(std::min(static_cast<int>(line_width(shown.back(), f)), max_texture_));
        block_w = std::max(block_w, widths.back());
    }
    int block_h = f.height + static_cast<int>(lines.size() - 1) * f.line_skip;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, block_w, block_h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);

    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < shown.size(); ++i) {
        // align is 0 for left, 1 for centre and 2 for right: a line of 60 in a block of 100 starts
        // at 0, 20 or 40.
        int x = (block_w - widths[i]) * std::clamp(align, 0, 2) / 2;
        int y = static_cast<int>(i) * f.line_skip;
        for (const ScriptRun& run : script_runs(shown[i])) {
            if (x >= block_w) break;
            TTF_Font* font = run.thai && f.thai ? f.thai : f.latin;
            std::string s(run.text);
            int w = text_width(font, s);
            // Happens when the line's width was cut to max_texture_ above; otherwise its runs add
            // up to no more than the block.
            if (x + w > block_w) {
                // Keep the clusters that fit; the rest would fall outside the texture.
                std::vector<size_t> starts = cluster_starts(s);
                // lo is the number of clusters known to fit and hi one that is too many or
                // untested. If lo stays 0 not even the first fits, the run becomes empty and the
                // line ends there.
                size_t lo = 0, hi = starts.size();
                while (lo + 1 < hi) {
                    size_t mid = (lo + hi) / 2;
                    if (x + text_width(font, s.substr(0, starts[mid])) <= block_w)
                        lo = mid;
                    else
                        hi = mid;
                }
                s.resize(lo < starts.size() && lo > 0 ? starts[lo] : 0);
                w = text_width(font, s);
            }
            if (s.empty()) break;
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, s.c_str(), white)) {
                // A glyph surface has its baseline at its own font's ascent. With a common ascent
                // of 24 and a Latin one of 20, the Latin run is laid 4 pixels lower, so both
                // scripts stand on the same baseline.
                composite(glyphs, block, x, y + f.ascent - TTF_FontAscent(font));
                SDL_FreeSurface(glyphs);
            }
            // Moves on by the measured width, not the glyph surface's, to agree with line_width().
            x += w;
        }
    }
    return block;
}

// Takes the surface over and frees it, whatever the result, so a caller that still needs its
// pixels must pass a duplicate. The caller owns the returned copy.
RunCopy* TextRenderer::blit_copy(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = argb;
    }
    RunCopy* copy = RunCopy::make(s).release();
    if (s) SDL_FreeSurface(s);
    return copy;
}

// Finds or paints the block in one colour. Null, when the block has no white pixels to start from,
// has kMaxTints colours already or a step fails, makes get() return the white texture with
// `coloured` unset. The colour's alpha takes no part, so one tint serves every stage of a fade.
const TextRenderer::Entry::Tint* TextRenderer::tinted(Entry& e, SDL_Color colour) {
    uint32_t rgb = (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
    for (const Entry::Tint& t : e.tints)
        if (t.rgb == rgb) return &t;
    if (!e.white || e.tints.size() >= kMaxTints) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(e.white, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        // Keeps the coverage and replaces the white: 0x80FFFFFF painted 0xFF8000 becomes
        // 0x80FF8000.
        for (int x = 0; x < s->w; ++x) row[x] = (row[x] & 0xFF000000u) | rgb;
    }
    SDL_UnlockSurface(s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Either way the surface is gone afterwards: blit_copy() frees it, or the other branch does.
    RunCopy* copy = nullptr;
    if (keep_copies_)
        copy = blit_copy(s);
    else
        SDL_FreeSurface(s);
    e.tints.push_back({rgb, t, copy});
    return &e.tints.back();
}

// Entries hold plain pointers and are copied freely, so freeing happens here and not in a
// destructor. The reset at the end makes a second call harmless.
void TextRenderer::release(Entry& e) {
    if (e.block.texture) SDL_DestroyTexture(e.block.texture);
    for (const Entry::Tint& t : e.tints) {
        SDL_DestroyTexture(t.texture);
        delete t.copy;
    }
    if (e.white) SDL_FreeSurface(e.white);
    delete e.white_copy;
    e = Entry{};
}

TextRenderer::Block TextRenderer::get(std::string_view text, int px, bool bold, int wrap_width, int align,
                                      host::Log& log, SDL_Color colour) {
    px = std::clamp(px, 1, kMaxPixelSize);
    // Colour is left out of the key on purpose: layout does not depend on it, and one entry
    // carries its tints. Negative wrap widths become 0, no wrapping, so they share an entry.
    Key key{std::string(text), px, bold, std::max(wrap_width, 0), align};
    auto in_colour = [&](Entry& e) {
        Block b = e.block;
        if (!b.texture) return b;
        // White needs no painting, as the block is drawn in white; it counts as coloured and does
        // not use up one of the kMaxTints places.
        if (colour.r == 255 && colour.g == 255 && colour.b == 255) {
            b.coloured = true;
            b.copy = e.white_copy;
        } else if (const Entry::Tint* t = tinted(e, colour)) {
            b.texture = t->texture;
            b.copy = t->copy;
            b.coloured = true;
        }
        return b;
    };
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.used = frame_;
        // Once really asked for, a block made ahead ages like the others, by kKeepFrames.
        it->second.pinned = false;
        ++hits_;
        return in_colour(it->second);
    }
    // Past the frame's time for new blocks, this one waits for a later frame (it is not drawn
    // in this one): a scene that shows many new texts at once fills them in over a few frames.
    if (budget_ > 0 && (work_ ? work_->over() : spent_ >= budget_) && !warming_) return {};
    const Uint64 start = SDL_GetPerformanceCounter();
    // Its destructor books the time on every way out, after the return expression, so painting a
    // new block's first tint is counted too.
    struct Lap {
        double& spent;
        FrameWork* work;
        Uint64 start;
        ~Lap() {
            const double took = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                static_cast<double>(SDL_GetPerformanceFrequency());
            spent += took;
            if (work) work->spent += took;
        }
    } lap{spent_, work_, start};
    ++renders_;
    Entry e;
    e.used = frame_;
    std::string clean = clean_text(text);
    Faces* f = faces(px, bold, &log);
    if (f && !clean.empty()) {
        if (SDL_Surface* surface = render_block(clean, *f, wrap_width, align)) {
            e.block.w = surface->w;
            e.block.h = surface->h;
            // w and h keep the full layout size, while the texture holds only the inked part. A
            // block of 200x60 with ink of 180x40 at (4, 12) gets a 180x40 texture, to be drawn 4
            // right of and 12 below the block's corner.
            SDL_Rect ink = ink_bounds(surface);
            if (ink.w > 0 && (ink.w < surface->w || ink.h < surface->h)) {
                SDL_Surface* inked =
                    SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, SDL_PIXELFORMAT_ARGB8888);
                if (inked) {
                    // Plain copying: with blending on, the half-covered edge pixels would be mixed
                    // into the empty surface instead of keeping their alpha.
                    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(surface, &ink, inked, nullptr);
                    SDL_FreeSurface(surface);
                    surface = inked;
                } else {
                    ink = {0, 0, surface->w, surface->h};
                }
            }
            e.block.ink_x = ink.x;
            e.block.ink_y = ink.y;
            e.block.ink_w = ink.w;
            e.block.ink_h = ink.h;
            e.block.texture = ink.w > 0 ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
            if (e.block.texture) {
                SDL_SetTextureBlendMode(e.block.texture, SDL_BLENDMODE_BLEND);
                // The entry takes the surface over as the source for tints, so blit_copy(), which
                // frees what it is given, gets a duplicate.
                e.white = surface;
                if (keep_copies_) e.white_copy = blit_copy(SDL_DuplicateSurface(surface));
            } else if (ink.w == 0) {
                SDL_FreeSurface(surface);  // nothing but spaces: nothing to draw
            } else {
                log.warn_once("text:texture", std::string("cannot make a text texture: ") + SDL_GetError());
                SDL_FreeSurface(surface);
            }
        }
    }
    // Stored even without a texture, so blank or failed text is not rendered again on each frame.
    // The tint must go into the map's entry, not the local one, because only the map's is released
    // later.
    return in_colour(blocks_[std::move(key)] = e);
}

bool TextRenderer::warm(std::string_view text, int px, bool bold, int wrap_width, int align, host::Log& log,
                        SDL_Color colour) {
    // Must be built exactly as in get(), with the same limits, or the lookup after it would miss
    // the block just made.
    Key key{std::string(text), std::clamp(px, 1, kMaxPixelSize), bold, std::max(wrap_width, 0), align};
    auto it = blocks_.find(key);
    const bool made = it == blocks_.end();
    // Lifts the time check in get() for this call, so the block is made even when the frame's time
    // is used up; the time it takes is still counted.
    warming_ = true;
    get(text, px, bold, wrap_width, align, log, colour);
    warming_ = false;
    if (made) it = blocks_.find(key);
    // Set after get(), which clears the pin on a block it finds. The result tells whether an entry
    // was added, not whether it has anything to draw.
    if (it != blocks_.end()) it->second.pinned = true;
    return made;
}

// Call it once a frame, after drawing: it may destroy textures that get() handed out and fonts
// that faces() returned. Counting the frame first gives a block used just now an age of 1, so one
// last used in frame 10 goes when the count reaches 131.
void TextRenderer::end_frame() {
    ++frame_;
    spent_ = 0;
    bool over = blocks_.size() > kMaxBlocks;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        const Entry& e = it->second;
        // A pinned block has only its long window to fear; the limit on the number of blocks does
        // not touch it.
        if (e.pinned ? frame_ - e.used > kKeepWarmFrames
                     : frame_ - e.used > kKeepFrames || (over && e.used + 1 < frame_)) {
            release(it->second);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
    // Closes both fonts before the entry goes, and with it the widths measured for that size. It
    // returns the next entry, so the loop below can go on after an erase.
    auto close = [this](std::map<std::pair<int, bool>, Faces>::iterator it) {
        if (it->second.thai) TTF_CloseFont(it->second.thai);
        if (it->second.latin) TTF_CloseFont(it->second.latin);
        return faces_.erase(it);
    };
    for (auto it = faces_.begin(); it != faces_.end();)
        it = frame_ - it->second.used > kKeepFaceFrames ? close(it) : std::next(it);
    while (faces_.size() > kMaxFaces)
        close(std::min_element(faces_.begin(), faces_.end(),
                               [](const auto& a, const auto& b) { return a.second.used < b.second.used; }));
}

}  // namespace platform_sdl
