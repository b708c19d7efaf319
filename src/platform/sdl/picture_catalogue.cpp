// picture_catalogue.cpp: the picture catalogue's parsing, and loading each picture's art file.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/log.h"
#include "platform/sdl/pictures.h"

namespace platform_sdl {

namespace {

// Turns the catalogue text into a map from picture name to art file, then reads and checks a
// picture's art the first time that picture is asked for. A catalogue line is trimmed, split at
// its separator and checked against the folder rule; a bad line adds a message and is skipped,
// while the rest still load. The entry method looks names up in that map and keeps its result,
// good or bad, in entries_. The catalogue must be loaded first, as get and warm do, since an entry
// made earlier would find no file and stay unusable.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A picture's file is a path inside the art folder: neither absolute nor climbing out of it.
bool inside_folder(const std::string& file) {
    const std::filesystem::path p(file);
    // The file must not be empty, as front() needs a first character; the parser checks that
    // before calling. The slash tests also catch "/x" on Windows, where a path without a drive is
    // not absolute.
    if (p.is_absolute() || file.front() == '/' || file.front() == '\\') return false;
    // Whole parts are compared, so "a..b.svg" passes while "a/../b.svg" does not.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

bool is_svg_name(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

}  // namespace

std::map<std::string, std::string> parse_picture_catalogue(std::string_view text,
                                                           const std::string& file_name,
                                                           std::vector<std::string>& errors) {
    std::map<std::string, std::string> out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t start = 0;
    // start may equal the size, so text ending in a newline gives one last empty line, which is
    // skipped; once no newline is left, start becomes size + 1 and the loop ends.
    for (int line_no = 1; start <= text.size(); ++line_no) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        std::string_view t = trim(line);
        if (t.empty() || t.front() == '#') continue;
        std::string where = file_name + ":" + std::to_string(line_no) + ": ";
        // The last separator splits the line, so a name may hold one itself: "a = b = c.svg" gives
        // the name "a = b" and the file "c.svg".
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
        if (!inside_folder(file)) {
            errors.push_back(where + "expected a file inside the art folder, got \"" + file + "\"");
            continue;
        }
        if (!out.emplace(name, file).second)
            errors.push_back(where + "picture \"" + name + "\" is listed twice; the first line stands");
    }
    return out;
}

void Pictures::load_catalogue(host::Log& log) {
    // Set before the read, so a missing catalogue is not looked for again at every draw.
    catalogue_loaded_ = true;
    // Read by the resolver as every picture is: a plain file only, with a bound, since a FIFO at
    // a picture's name would hold the start for ever.
    std::string text;
    const host::AssetFile catalogue = assets_.read(host::AssetKind::picture, "catalogue.txt", text);
    catalogue_path_ = catalogue.path;
    if (!catalogue.ok()) {
        log.warn_once("pictures:catalogue", "picture catalogue " + catalogue.path +
                                                " not found: every picture is drawn as a placeholder");
        return;
    }
    catalogue_found_ = true;
    std::vector<std::string> errors;
    files_ = parse_picture_catalogue(text, catalogue.path, errors);
    for (const std::string& e : errors) log.warn_once("pictures:" + e, e);
}

Pictures::Entry& Pictures::entry(const std::string& name, host::Log& log) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    // Inserted before any check, so a picture that fails is found by the lookup above next time,
    // and its file is not read again.
    Entry& e = entries_[name];
    auto file = files_.find(name);
    if (file == files_.end()) {
        // Without a catalogue the one message about it says it all.
        if (catalogue_found_)
            log.warn_once("picture:" + name, "picture \"" + name + "\" is not in the picture catalogue " +
                                                 catalogue_path_ + ": drawn as a placeholder");
        return e;
    }
    const host::AssetFile art = assets_.read(host::AssetKind::picture, file->second, e.bytes);
    auto fail = [&](const std::string& why) {
        log.warn_once("picture:" + name,
                      "picture \"" + name + "\": " + art.path + " " + why + ": drawn as a placeholder");
    };
    if (!art.ok()) {
        fail("cannot be read (" + art.why + ")");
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
        // A trial raster 64 pixels wide, its height following the art's proportions. This call
        // leaves the stream open, so it is closed separately, unlike IMG_Load_RW below, which is
        // told to close it.
        SDL_Surface* probe = rw ? IMG_LoadSizedSVG_RW(rw, 64, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!probe || probe->w <= 0 || probe->h <= 0) {
            fail(std::string("does not parse as SVG (") + IMG_GetError() + ")");
            if (probe) SDL_FreeSurface(probe);
            return e;
        }
        // Width over height: a 64 by 32 probe gives 2, and a draw 100 high then needs a raster 200
        // wide.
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
        // A bitmap has no sizes to choose from, so its width and height keys are 0; its mirror
        // image, decoded later from the kept bytes, differs only in the variant.
        e.rasters[{0, 0, int64_t{0}}] = {t, frame_};
        e.usable = true;
    }
    return e;
}

}  // namespace platform_sdl
