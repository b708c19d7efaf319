// fonts.h: which font files draw the game's text. Looked up once per process with fontconfig
// (Noto Sans Thai for Thai, Noto Sans for everything else, Garuda from fonts-thai-tlwg when a Noto
// face is missing), with Debian's usual paths as a second try. Fonts are never copied into the
// repository. No SDL.
#pragma once

#include <string>

namespace platform_sdl {

struct FontFiles {
    // Thai runs; "" when no Thai face was found.
    std::string thai_regular, thai_bold;
    // Every other run; "" when no face was found at all (text is then not drawn).
    std::string latin_regular, latin_bold;
};

// The files found on this machine, looked up on first use.
const FontFiles& font_files();

}  // namespace platform_sdl
