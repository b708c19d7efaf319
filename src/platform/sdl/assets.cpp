// assets.cpp: asset folders from the environment or the build.
#include "platform/sdl/assets.h"

#include <cstdlib>

namespace platform_sdl {

namespace {
// A variable that is unset and one set to nothing both come back empty, so the callers fall
// through to their next choice with a single test.
std::string from_env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}
}  // namespace

std::string assets_dir() {
    if (std::string env = from_env("RIFTLINE_ASSETS"); !env.empty()) return env;
#ifdef RIFTLINE_ASSETS
    return RIFTLINE_ASSETS;
#else
    return "assets";
#endif
}

std::string sounds_dir() {
    if (std::string env = from_env("RIFTLINE_SOUNDS"); !env.empty()) return env;
#ifdef RIFTLINE_SOUNDS_DIR
    return RIFTLINE_SOUNDS_DIR;
#else
    // Built on assets_dir(), so RIFTLINE_ASSETS moves the sounds as well.
    return assets_dir() + "/sounds";
#endif
}

}  // namespace platform_sdl
