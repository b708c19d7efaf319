// text.h: text drawn with SDL2_ttf (HarfBuzz shaping). Thai runs are set in a Thai face with the
// font's script set to Thai, so that tone marks and vowels stack; everything else in a Latin face
// (Noto Sans Thai has almost no ASCII). Lines are broken by thai_break.h, never mid-word.
//
// Rendered blocks are cached as white textures keyed by text, pixel size, weight, wrap width and
// alignment; the colour is applied when drawing (texture colour and alpha modulation), so a label
// that fades or changes colour is not re-rendered. Entries unused for a while are evicted.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace host {
class Log;
}

namespace platform_sdl {

class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Block {
        SDL_Texture* texture = nullptr;  // null when there is nothing to draw
        int w = 0, h = 0;
    };
    // The text as a white texture, `px` pixels to the em. wrap_width > 0 breaks lines to fit it;
    // line feeds always break. align: 0 left, 1 centre, 2 right (lines within the block). The
    // texture stays valid until the next end_frame() that evicts it.
    Block get(std::string_view text, int px, bool bold, int wrap_width, int align, host::Log& log);
    // Width of one line (no line feeds) in pixels.
    float measure(std::string_view line, int px, bool bold);

    // Ends a frame: evicts entries not used for a while.
    void end_frame();

    struct Stats {
        uint64_t renders = 0;  // blocks rendered
        uint64_t hits = 0;     // blocks served from the cache
        size_t cached = 0;
    };
    Stats stats() const { return {renders_, hits_, blocks_.size()}; }

private:
    struct Faces {
        TTF_Font* thai = nullptr;
        TTF_Font* latin = nullptr;
        int ascent = 0, height = 0, line_skip = 0;
        uint64_t used = 0;
    };
    Faces* faces(int px, bool bold, host::Log* log);
    SDL_Surface* render_block(std::string_view text, Faces& f, int wrap_width, int align);
    float line_width(std::string_view line, Faces& f);

    struct Entry {
        Block block;
        uint64_t used = 0;
    };
    using Key = std::tuple<std::string, int, bool, int, int>;

    SDL_Renderer* renderer_;
    int max_texture_ = 8192;
    std::map<std::pair<int, bool>, Faces> faces_;
    std::map<Key, Entry> blocks_;
    uint64_t frame_ = 0;
    uint64_t renders_ = 0, hits_ = 0;
};

}  // namespace platform_sdl
