// fonts.h: which fonts draw the game's text, as fonts of the assets by their files' names; the
// asset resolver (host/assets.h) finds each in the assets folder's fonts/ first, then among the
// system's. Thai runs are set in Noto Sans Thai and the others in Noto Sans (Noto Sans Thai has
// no ASCII); Garuda and Loma (fonts-thai-tlwg), which draw both, stand in for either, and DejaVu
// Sans for the Latin face. Fonts are never copied into the repository: the desktop uses the
// system's, the browser packs Noto's into its assets folder. No SDL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {
class Assets;
}

namespace platform_sdl {

enum class FontFace { thai_regular, thai_bold, latin_regular, latin_bold };

// The names of the files tried for the face, best first: the text uses the first that opens and
// draws its script. A bold face ends with the regular face's files, which are better than none.
const std::vector<std::string_view>& font_names(FontFace face);

// The face's files that the resolver finds, best first, as paths: for the tests' "are there any
// fonts at all", and for saying which file a face is drawn with.
std::vector<std::string> font_files(const host::Assets& assets, FontFace face);

}  // namespace platform_sdl
