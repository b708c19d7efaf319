// fonts.cpp (web): the fonts packed with the page (see web.cmake): Noto Sans Thai for Thai runs
// and Noto Sans for everything else, the same pair the desktop composes.
#include "platform/sdl/fonts.h"

namespace platform_sdl {

const FontFiles& font_files() {
    static const FontFiles files{"/fonts/NotoSansThai-Regular.ttf", "/fonts/NotoSansThai-Bold.ttf",
                                 "/fonts/NotoSans-Regular.ttf", "/fonts/NotoSans-Bold.ttf"};
    return files;
}

}  // namespace platform_sdl
