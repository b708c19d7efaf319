// pictures.h: the picture catalogue (picture name -> art file) and the textures drawn from it.
// SVG art is rasterised by SDL2_image at the size it is drawn, so it stays crisp on every screen.
// A picture shown at one size for a few frames gets a raster of exactly that size (copied without
// scaling, which the software renderer does several times faster); one whose size keeps changing
// (a growing aura) uses rasters in size steps of about 19% and is scaled. A name that is not in
// the catalogue, or a file that is missing or does not parse, is reported once and drawn as a
// magenta and black checkerboard.
//
// Catalogue format (the picture "catalogue.txt" of the assets, art/catalogue.txt), one picture a
// line, UTF-8:
//     # a comment
//     สกัล_0 = skull.svg
//     swordgift (2)_0 = gifts/sword.svg
// The name is everything before the LAST " = " (names may hold spaces and '='), trimmed; the file
// is a picture of the assets (in the catalogue's folder), found by the asset resolver. Other image formats
// (PNG) load at their own size.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/assets.h"
#include "platform/sdl/frame_work.h"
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
    // The catalogue ("catalogue.txt") and the art files are pictures of `assets`.
    Pictures(SDL_Renderer* renderer, host::Assets assets);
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

    // Makes the raster get() would give for these arguments (`paint`: asked with a tint to paint,
    // as get() with `tinted`), at exactly w x h, before the picture is first drawn: for a scene
    // about to be shown. The raster is kept until get() first gives it, or for a minute at most,
    // however long that is. False when there was nothing to make (it is there already, or the
    // picture has no usable art).
    // With a frame budget a large picture is made a band at a time, for `seconds` at most (a
    // band at least) a call: false while it is not done. True once there is nothing more to make.
    bool warm(const std::string& name, float w, float h, host::Log& log, bool mirrored = false,
              bool trimmed = false, SDL_Color tint = {255, 255, 255, 255}, bool paint = false,
              double seconds = 0);

    // The time a frame may spend making rasters in get() (0, the default, for no limit: every
    // picture is drawn from its own raster at once, as screenshots want). Past it, a picture
    // still to be made is drawn from another raster of it, scaled (or a quarter-size one made for
    // the purpose), and gets its own in a later frame: a scene that shows many new pictures at once
    // is sharpened over a few frames instead of stopping the game for one.
    void set_frame_budget(double seconds) { budget_ = seconds; }
    // With a frame budget: the time each frame has for rasters is what is left of `work` (shared
    // with others that make things in the frame), not the budget; the budget still tells which
    // pictures are large enough to make a band at a time. Null for the budget alone.
    void share_frame_work(FrameWork* work) { work_ = work; }
    // Seconds spent making rasters in the running frame, and in all.
    double frame_raster_seconds() const { return spent_; }
    double raster_seconds() const { return total_spent_; }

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
            bool pinned = false;  // made ahead (warm()) and not drawn yet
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
        // The root element's size and view box, for rasterising a band of rows at a time.
        struct Root {
            bool ok = false;
            size_t begin = 0, end = 0;  // the root tag in `bytes`, up to its '>'
            float w = 0, h = 0, box_x = 0, box_y = 0, box_w = 0, box_h = 0;
        } root;
        bool root_checked = false;
    };
    void load_catalogue(host::Log& log);
    Entry& entry(const std::string& name, host::Log& log);
    static constexpr int kMirrored = 1, kTrimmed = 2;
    SDL_Texture* to_texture(SDL_Surface* s, bool trimmed = false);  // frees the surface
    // The texture of a raster (not taken): its inked part when `trimmed` (see trim()), its colour
    // multiplied by the rgb `tint`, flipped left to right when `mirrored`, its border solid when
    // it is opaque (see solid_border()).
    SDL_Texture* finish(SDL_Surface* raster, bool mirrored, bool trimmed, uint32_t tint = 0xFFFFFFu);
    void destroy(SDL_Texture* t);
    SDL_Surface* rasterise(const Entry& e, int width);
    // The picture rasterised `width` pixels across (its height as its proportions give), made now
    // unless it was made in this frame or the last. Kept here: the caller copies what it needs.
    SDL_Surface* raw(Entry& e, int width);
    // The picture made in bands at exactly w x h (see fits()), once its last band is made; else
    // null. Kept here, as raw()'s.
    SDL_Surface* fitted_raw(Entry& e, int w, int h);
    // Whether a raster for w x h can be made at once: yes without a frame budget, for a small
    // picture, or once its bands are all made; otherwise it makes bands for `seconds` at most.
    bool ready(Entry& e, int w, int h, double seconds);
    // The raster a raster for w x h is made from in bands, if it is (see ready()).
    std::optional<std::tuple<const Entry*, int, int>> band_key(Entry& e, int w, int h);
    // Whether a raster for w x h is made in bands and they are not all made yet.
    bool banding(Entry& e, int w, int h);
    bool banded_root(Entry& e);
    // Whether rasterising the picture `width` across would take most of a frame's budget.
    bool large(const Entry& e, int width) const;
    // Learns a pixel's cost from a raster of w x h begun at `start`.
    void learn(Uint64 start, int w, int h);
    // The picture's rows [row, row + rows) of its raster w pixels across and h rows tall, as an
    // SVG file of their own.
    std::string band_svg(const Entry& e, int w, double h, int row, int rows) const;
    // Whether w x h is near enough the art's own proportions (see banded_root()) for its bands to
    // be made at that size.
    bool fits(const Entry& e, int w, int h) const;
    // Makes bands of the raster at w x h (h 0: in the art's proportions) for `seconds` at most
    // (one at least); true when it is whole (then in raws_, by picture, w and h).
    bool advance(Entry& e, int w, int h, double seconds);
    SDL_Texture* step_raster(Entry& e, int width, int64_t variant);
    SDL_Texture* exact_raster(Entry& e, int w, int h, int64_t variant);
    SDL_Texture* bitmap_mirror(Entry& e);
    // The raster's key for an exact-size request; *paint_it tells whether its tint is painted in.
    Entry::Key exact_key(const Entry& e, int w, int h, bool mirrored, bool trimmed, SDL_Color tint,
                         bool paint, bool* paint_it) const;
    void note_tint(Entry& e, SDL_Color tint);
    // Drawn in place of a raster this frame has no time left to make (see set_frame_budget).
    SDL_Texture* stand_in(Entry& e, float w, float h, bool mirrored, bool trimmed);
    bool over_budget() const { return budget_ > 0 && (work_ ? work_->over() : spent_ >= budget_); }
    // Seconds the frame has left for rasters.
    double time_left() const { return work_ ? work_->left() : budget_ - spent_; }
    // Seconds the frame has spent making things so far.
    double frame_spent() const { return work_ ? work_->spent : spent_; }
    void add_spent(double seconds) {
        spent_ += seconds;
        total_spent_ += seconds;
        if (work_) work_->spent += seconds;
    }
    // Runs `make`, adding its time to the frame's.
    template <class F>
    SDL_Texture* timed(F&& make);

    SDL_Renderer* renderer_;
    host::Assets assets_;
    std::string catalogue_path_;  // where the catalogue was looked for, for messages
    bool catalogue_loaded_ = false;
    bool catalogue_found_ = false;
    std::map<std::string, std::string> files_;
    std::map<std::string, Entry> entries_;
    SDL_Texture* placeholder_ = nullptr;
    std::set<SDL_Texture*> opaque_;
    std::map<SDL_Texture*, Trim> trims_;
    std::map<SDL_Texture*, std::unique_ptr<RunCopy>> copies_;
    bool keep_copies_ = false;
    struct Raw {
        SDL_Surface* surface;
        uint64_t frame;  // made in
    };
    // By picture, width and height: a height of 0 for one made whole, in its own proportions.
    using RawKey = std::tuple<const Entry*, int, int>;
    std::map<RawKey, Raw> raws_;
    struct Banded {
        SDL_Surface* surface = nullptr;  // the raster so far
        int done = 0;                    // its rows made
        uint64_t frame = 0;              // the last frame that made some
    };
    std::map<RawKey, Banded> banded_;  // by picture and size
    uint64_t frame_ = 0;
    uint64_t rasterisations_ = 0;
    double budget_ = 0, spent_ = 0, total_spent_ = 0;
    FrameWork* work_ = nullptr;
    // Learnt from every raster made (see learn()); to begin with, a guess on the slow side (a
    // browser's), so that the first bands are too thin rather than too thick.
    double seconds_per_pixel_ = 150e-9;
};

}  // namespace platform_sdl
