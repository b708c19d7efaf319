// pictures.h: the picture catalogue (picture name -> art file) and the textures drawn from it.
// SVG art is rasterised by SDL2_image at the size it is drawn, so it stays crisp on every screen.
// A picture shown at one size for a few frames gets a raster of exactly that size (copied without
// scaling, which the software renderer does several times faster); one whose size keeps changing
// (a growing aura) uses rasters in size steps of about 19% and is scaled. A name that is not in
// the catalogue, or a file that is missing or does not parse, is reported once and drawn as a
// magenta and black checkerboard.
//
// Catalogue format (assets/art/catalogue.txt), one picture a line, UTF-8:
//     # a comment
//     สกัล_0 = skull.svg
//     swordgift (2)_0 = gifts/sword.svg
// The name is everything before the LAST " = " (names may hold spaces and '='), trimmed; the file
// is relative to the catalogue's folder. Other image formats (PNG) load at their own size.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/sdl/run_copy.h"

namespace host {
class Log;
}

namespace platform_sdl {

// Parses catalogue text. Bad lines are skipped, each reported in `errors` as "FILE:LINE: ...".
std::map<std::string, std::string> parse_picture_catalogue(std::string_view text,
                                                           const std::string& file_name,
                                                           std::vector<std::string>& errors);

class Pictures {
public:
    // `art_dir` holds catalogue.txt and the art files.
    Pictures(SDL_Renderer* renderer, std::string art_dir);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // The texture of the picture for drawing at w x h pixels, or null when it has no usable art
    // (then draw placeholder(); the reason was logged once). Its size may be exactly the rounded
    // w x h, or a nearby step. `mirrored` gives the picture flipped left to right, made once: the
    // software renderer flips a copy on every draw through a slow turning path, a plain copy of a
    // flipped raster costs no more than the picture itself.
    // `trimmed` lets the texture hold only the picture's inked part (see trim()): for plain copies,
    // where the transparent margin around a figure costs the software renderer as much as the
    // figure does.
    // `tint` (for an exact-size raster, and a few tints per picture) gives the picture with its
    // colour multiplied by the tint's, made once, and sets *tinted: SDL's software renderer
    // modulates a copy's colour through a slow generic path. Otherwise *tinted is false and the
    // caller modulates.
    SDL_Texture* get(const std::string& name, float w, float h, host::Log& log, bool mirrored = false,
                     bool trimmed = false, SDL_Color tint = {255, 255, 255, 255}, bool* tinted = nullptr);
    // Where a trimmed texture's pixels sit in the whole picture's raster; null for a texture that
    // holds all of it.
    struct Trim {
        int x, y, w, h;      // the texture, in the raster's pixels
        int full_w, full_h;  // the raster
    };
    const Trim* trim(SDL_Texture* t) const {
        auto it = trims_.find(t);
        return it == trims_.end() ? nullptr : &it->second;
    }
    // A checkerboard texture, drawn stretched with nearest-pixel scaling.
    SDL_Texture* placeholder();

    // Whether every pixel of this picture texture is opaque: drawn untinted and unfaded, it can
    // be copied without blending.
    bool opaque(SDL_Texture* t) const { return opaque_.count(t) != 0; }

    // For a software renderer whose pixels the caller reaches: every raster with see-through
    // pixels also keeps a copy of its pixels as runs (see RunCopy), blitted several times faster
    // than the texture (transparent pixels are skipped, opaque runs copied at once). Set before
    // the first picture is made.
    void keep_blit_copies(bool keep) { keep_copies_ = keep; }
    // The runs of a texture's pixels, or null.
    const RunCopy* blit_copy(SDL_Texture* t) const {
        auto it = copies_.find(t);
        return it == copies_.end() ? nullptr : it->second.get();
    }

    void end_frame();
    uint64_t rasterisations() const { return rasterisations_; }

private:
    struct Entry {
        bool usable = false;
        bool svg = false;
        std::string bytes;  // the file, kept for re-rasterising at other sizes and for mirrors
        float aspect = 1;   // width / height of the art
        struct Raster {
            SDL_Texture* texture;
            uint64_t used;
        };
        // Exact rasters by {w, h}; size steps by {width, 0}; a bitmap's one texture by {0, 0};
        // the third member tells a mirrored (kMirrored) or trimmed (kTrimmed) one.
        // The variant's higher bits hold a painted tint (its rgb + 1), 0 for none.
        using Key = std::tuple<int, int, int64_t>;
        std::map<Key, Raster> rasters;
        struct Streak {
            uint64_t frame;  // the last frame this size was asked for
            int frames;      // consecutive frames it was
        };
        std::map<std::pair<int, int>, Streak> sizes;
        std::vector<uint32_t> tints;  // the tints painted so far
    };
    void load_catalogue(host::Log& log);
    Entry& entry(const std::string& name, host::Log& log);
    static constexpr int kMirrored = 1, kTrimmed = 2;
    SDL_Texture* to_texture(SDL_Surface* s, bool trimmed = false);  // frees the surface
    void destroy(SDL_Texture* t);
    SDL_Surface* rasterise(const Entry& e, int width);
    SDL_Texture* step_raster(Entry& e, int width, int64_t variant);
    SDL_Texture* exact_raster(Entry& e, int w, int h, int64_t variant);
    SDL_Texture* bitmap_mirror(Entry& e);

    SDL_Renderer* renderer_;
    std::string art_dir_;
    bool catalogue_loaded_ = false;
    bool catalogue_found_ = false;
    std::map<std::string, std::string> files_;
    std::map<std::string, Entry> entries_;
    SDL_Texture* placeholder_ = nullptr;
    std::set<SDL_Texture*> opaque_;
    std::map<SDL_Texture*, Trim> trims_;
    std::map<SDL_Texture*, std::unique_ptr<RunCopy>> copies_;
    bool keep_copies_ = false;
    uint64_t frame_ = 0;
    uint64_t rasterisations_ = 0;
};

}  // namespace platform_sdl
