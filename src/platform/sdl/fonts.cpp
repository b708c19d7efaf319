// fonts.cpp: font look-up through fontconfig's list API, then well-known paths.
#include "platform/sdl/fonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <initializer_list>

namespace platform_sdl {

namespace {

bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The file of an installed face of exactly this family and weight, or "". FcFontList rather than
// FcFontMatch: a match always answers with some font, and a silent stand-in for a missing Thai
// face would draw boxes.
std::string fontconfig_file(FcConfig* config, const char* family, bool bold) {
    if (!config) return "";
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    std::string found;
    if (set) {
        for (int i = 0; i < set->nfont && found.empty(); ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
                std::string path(reinterpret_cast<const char*>(file));
                // Variable or collection files would need an instance index: keep to plain .ttf/.otf.
                if (exists(path) && (path.ends_with(".ttf") || path.ends_with(".otf"))) found = path;
            }
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

std::string first_existing(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (exists(p)) return p;
    return "";
}

std::string pick(FcConfig* config, const char* family, bool bold, std::initializer_list<const char*> paths) {
    std::string f = fontconfig_file(config, family, bold);
    return f.empty() ? first_existing(paths) : f;
}

FontFiles look_up() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FontFiles f;
    f.thai_regular =
        pick(config, "Noto Sans Thai", false, {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf"});
    f.thai_bold =
        pick(config, "Noto Sans Thai", true, {"/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"});
    f.latin_regular =
        pick(config, "Noto Sans", false, {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"});
    f.latin_bold = pick(config, "Noto Sans", true, {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"});
    std::string garuda =
        pick(config, "Garuda", false,
             {"/usr/share/fonts/truetype/tlwg/Garuda.ttf", "/usr/share/fonts/opentype/tlwg/Garuda.otf"});
    std::string garuda_bold = pick(
        config, "Garuda", true,
        {"/usr/share/fonts/truetype/tlwg/Garuda-Bold.ttf", "/usr/share/fonts/opentype/tlwg/Garuda-Bold.otf"});
    if (config) FcConfigDestroy(config);
    // Garuda covers Thai and ASCII both, so it stands in for whichever Noto face is missing.
    if (garuda_bold.empty()) garuda_bold = garuda;
    if (f.thai_regular.empty()) f.thai_regular = garuda;
    if (f.thai_bold.empty()) f.thai_bold = f.thai_regular == garuda ? garuda_bold : f.thai_regular;
    if (f.latin_regular.empty()) f.latin_regular = garuda;
    if (f.latin_regular.empty())
        f.latin_regular = first_existing({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    if (f.latin_bold.empty()) f.latin_bold = f.latin_regular == garuda ? garuda_bold : f.latin_regular;
    if (f.latin_regular.empty()) f.latin_regular = f.thai_regular;
    if (f.latin_bold.empty()) f.latin_bold = f.thai_bold;
    return f;
}

}  // namespace

const FontFiles& font_files() {
    static const FontFiles files = look_up();
    return files;
}

}  // namespace platform_sdl
