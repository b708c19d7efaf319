// system_fonts.cpp: fontconfig's list of font files, then Debian's font folders.
#include "host/system_fonts.h"

#ifdef RIFTLINE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "host/plain_file.h"

namespace host {

namespace {

#ifdef RIFTLINE_HAVE_FONTCONFIG
std::string_view file_name_of(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
#endif

// Every font file fontconfig lists, by its name; none where the build has no fontconfig.
// FcFontList rather than FcFontMatch: a match always answers with some font, and a silent stand-in
// for a missing Thai face would draw boxes.
std::map<std::string, std::string, std::less<>> fontconfig_files() {
    std::map<std::string, std::string, std::less<>> by_name;
#ifdef RIFTLINE_HAVE_FONTCONFIG
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return by_name;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(config, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            const std::string path(reinterpret_cast<const char*>(file));
            // fontconfig lists in no fixed order: where two folders hold one name, the same one is
            // taken on every run.
            auto [at, added] = by_name.emplace(std::string(file_name_of(path)), path);
            if (!added && path < at->second) at->second = path;
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
#endif
    return by_name;
}

}  // namespace

SystemFonts::SystemFonts() : SystemFonts(debian_folders(), true) {}

SystemFonts::SystemFonts(std::vector<std::string> folders, bool ask_fontconfig)
    : folders_(std::move(folders)), ask_fontconfig_(ask_fontconfig) {}

std::vector<std::string> SystemFonts::debian_folders() {
    return {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype/tlwg",
            "/usr/share/fonts/opentype/tlwg", "/usr/share/fonts/truetype/dejavu"};
}

const SystemFonts::ByName& SystemFonts::fontconfig_list() const {
    std::call_once(listed_, [this] { fontconfig_files_ = fontconfig_files(); });
    return fontconfig_files_;
}

std::string SystemFonts::find(std::string_view file_name) const {
    // A bare file name: the system's fonts are looked for by name, never by a path.
    if (file_name.empty() || file_name.find('/') != std::string_view::npos) return "";
    if (ask_fontconfig_) {
        const ByName& listed = fontconfig_list();
        if (auto it = listed.find(file_name); it != listed.end() && is_plain_file(it->second))
            return it->second;
    }
    for (const std::string& folder : folders_) {
        std::string path = folder + "/";
        path += file_name;
        if (is_plain_file(path)) return path;
    }
    return "";
}

}  // namespace host
