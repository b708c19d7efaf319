// text.h: text drawn with SDL2_ttf (HarfBuzz shaping). Thai runs are set in a Thai face with the
// font's script set to Thai, so that tone marks and vowels stack; everything else in a Latin face
// (Noto Sans Thai has almost no ASCII). Lines are broken by thai_break.h, never mid-word.
//
// Rendered blocks are cached keyed by text, pixel size, weight, wrap width and alignment, so a
// label that fades or changes colour is not re-rendered. A block asked for in a colour gets a
// copy of its white raster painted in that colour, made once: the software renderer blends an
// unmodulated texture several times faster than one with a colour modulation. A block asked for
// in more colours than a few (a label that keeps changing colour) is drawn white and modulated.
// The alpha is always applied when drawing. Entries unused for a while are evicted.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "host/assets.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame_work.h"
#include "platform/sdl/run_copy.h"

namespace host {
class Log;
}

namespace platform_sdl {

class TextRenderer {
public:
    // Draws with the fonts of `assets` (fonts.h names them; the resolver finds each in the assets
    // folder, then among the system's). Each file is read once, on the first text that needs it,
    // and kept for every size.
    TextRenderer(SDL_Renderer* renderer, host::Assets assets);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Block {
        SDL_Texture* texture = nullptr;  // null when there is nothing to draw
        int w = 0, h = 0;                // the block as laid out, line heights and all
        // The texture holds only the inked part of the block, at (ink_x, ink_y) in it: the
        // empty margins around the glyphs would cost the software renderer as much as ink.
        int ink_x = 0, ink_y = 0, ink_w = 0, ink_h = 0;
        bool coloured = false;  // the texture is in the asked colour; otherwise it is white
        // With keep_blit_copies(): the texture's pixels as runs, for a software renderer's
        // target surface; null otherwise.
        const RunCopy* copy = nullptr;
    };
    // The text as a texture, `px` pixels to the em, in `colour` (its alpha is ignored) or white.
    // wrap_width > 0 breaks lines to fit it; line feeds always break. align: 0 left, 1 centre,
    // 2 right (lines within the block). The texture stays valid until the next end_frame() that
    // evicts it.
    Block get(std::string_view text, int px, bool bold, int wrap_width, int align, host::Log& log,
              SDL_Color colour = {255, 255, 255, 255});
    // Width of one line (no line feeds) in pixels.
    float measure(std::string_view line, int px, bool bold);
    // The line as shown in `width` pixels: itself when it fits, else cut with "…", keeping its
    // start, or its end when `keep_end` (a text field, where the typing goes). Never cuts between
    // a Thai letter and the marks above or below it. Remembered for the last texts asked for.
    std::string fit_line(const std::string& line, int px, bool bold, float width, bool keep_end);

    // Renders the block get() would give, before it is first drawn (for a scene about to be
    // shown), and keeps it until get() first gives it, or for a minute at most. False when it was
    // there already.
    bool warm(std::string_view text, int px, bool bold, int wrap_width, int align, host::Log& log,
              SDL_Color colour = {255, 255, 255, 255});

    // The time a frame may spend rendering new blocks (0, the default, for no limit). Past it, get()
    // gives an empty block (nothing to draw) for a text not rendered yet, and a later frame renders
    // it: for a window or a page, never for screenshots.
    void set_frame_budget(double seconds) { budget_ = seconds; }
    // Seconds spent rendering new blocks in the running frame.
    double frame_seconds() const { return spent_; }
    // With a frame budget: new blocks wait once `work` (the frame's time, shared with others that
    // make things in it) is spent, rather than this renderer's own budget. Null for the budget
    // alone.
    void share_frame_work(FrameWork* work) { work_ = work; }

    // Ends a frame: evicts entries not used for a while.
    void end_frame();
    // See Block::copy. Set before the first block is made.
    void keep_blit_copies(bool keep) { keep_copies_ = keep; }

    struct Stats {
        uint64_t renders = 0;  // blocks rendered
        uint64_t hits = 0;     // blocks served from the cache
        size_t cached = 0;
        uint64_t sizes_opened = 0;  // pixel sizes whose faces were opened
        size_t sizes_open = 0;      // and are open now
    };
    Stats stats() const { return {renders_, hits_, blocks_.size(), sizes_opened_, faces_.size()}; }

private:
    struct Faces {
        TTF_Font* thai = nullptr;
        TTF_Font* latin = nullptr;
        int ascent = 0, height = 0, line_skip = 0;
        uint64_t used = 0;
        // Lines measured in these faces: wrapping measures the same lines again and again (a
        // sentence typed out a letter at a time is wrapped anew for every letter), and shaping a
        // line is most of what measuring it costs.
        std::unordered_map<std::string, float> widths;
    };
    Faces* faces(int px, bool bold, host::Log* log);
    SDL_Surface* render_block(std::string_view text, Faces& f, int wrap_width, int align);
    float line_width(std::string_view line, Faces& f);

    struct Entry {
        Block block;
        SDL_Surface* white = nullptr;   // the raster, kept for painting it in other colours
        RunCopy* white_copy = nullptr;  // owned
        struct Tint {
            uint32_t rgb;
            SDL_Texture* texture;
            RunCopy* copy;  // owned
        };
        std::vector<Tint> tints;
        uint64_t used = 0;
        bool pinned = false;  // made ahead (warm()) and not drawn yet
    };
    const Entry::Tint* tinted(Entry& e, SDL_Color colour);
    RunCopy* blit_copy(SDL_Surface* s);  // takes s
    void release(Entry& e);
    using Key = std::tuple<std::string, int, bool, int, int>;
    std::map<Key, std::string> fitted_;

    // The face at `px`: the first of its files that opens and draws its script (see fonts.h).
    TTF_Font* open_face(FontFace face, int px, host::Log* log);
    struct FontFile {
        host::AssetFile file;
        std::string bytes;  // the whole file: the faces of every size read from it
    };
    const FontFile& font_file(std::string_view name);

    SDL_Renderer* renderer_;
    host::Assets assets_;
    std::map<std::string, FontFile, std::less<>> font_files_;  // by name, read once
    int max_texture_ = 8192;
    std::map<std::pair<int, bool>, Faces> faces_;
    std::map<Key, Entry> blocks_;
    uint64_t frame_ = 0;
    uint64_t renders_ = 0, hits_ = 0, sizes_opened_ = 0;
    double budget_ = 0, spent_ = 0;
    FrameWork* work_ = nullptr;
    bool warming_ = false;  // inside warm(): made whatever the budget
    bool keep_copies_ = false;
};

}  // namespace platform_sdl
