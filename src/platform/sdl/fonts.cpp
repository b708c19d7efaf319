// fonts.cpp: the files each face of the text is drawn with, best first.
#include "platform/sdl/fonts.h"

#include "host/assets.h"

namespace platform_sdl {

namespace {

// Debian installs Garuda and Loma as .ttf (fonts-thai-tlwg) or as .otf (fonts-tlwg-*-otf).
const std::vector<std::string_view> kThaiRegular = {"NotoSansThai-Regular.ttf", "Garuda.ttf", "Garuda.otf",
                                                    "Loma.ttf", "Loma.otf"};
// The views point at string literals, which last as long as the program, so the lists can be
// copied freely.
const std::vector<std::string_view> kLatinRegular = {
    "NotoSans-Regular.ttf", "Garuda.ttf", "Garuda.otf", "Loma.ttf", "Loma.otf", "DejaVuSans.ttf"};

// Takes `first` by value and appends to that copy, so `rest` is left as it was and its names keep
// their order after the preferred ones.
std::vector<std::string_view> then(std::vector<std::string_view> first,
                                   const std::vector<std::string_view>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

}  // namespace

// The bold lists are built once, on the first call for any face; the reference returned stays good
// until the program's statics are destroyed.
const std::vector<std::string_view>& font_names(FontFace face) {
    static const std::vector<std::string_view> thai_bold = then(
        {"NotoSansThai-Bold.ttf", "Garuda-Bold.ttf", "Garuda-Bold.otf", "Loma-Bold.ttf", "Loma-Bold.otf"},
        kThaiRegular);
    static const std::vector<std::string_view> latin_bold =
        then({"NotoSans-Bold.ttf", "Garuda-Bold.ttf", "Garuda-Bold.otf", "Loma-Bold.ttf", "Loma-Bold.otf",
              "DejaVuSans-Bold.ttf"},
             kLatinRegular);
    switch (face) {
        case FontFace::thai_regular:
            return kThaiRegular;
        case FontFace::thai_bold:
            return thai_bold;
        case FontFace::latin_regular:
            return kLatinRegular;
        // Leaves the switch for the return below it, so the function returns a list on every path.
        case FontFace::latin_bold:
            break;
    }
    return latin_bold;
}

// Keeps the order of font_names() and skips names the resolver does not find; the result is empty
// when none is there.
std::vector<std::string> font_files(const host::Assets& assets, FontFace face) {
    std::vector<std::string> found;
    for (std::string_view name : font_names(face))
        if (host::AssetFile file = assets.find(host::AssetKind::font, name); file.ok())
            found.push_back(std::move(file.path));
    return found;
}

}  // namespace platform_sdl
