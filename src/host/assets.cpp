// assets.cpp: the asset folders.
#include "host/assets.h"

#include <unistd.h>

#include <cstdlib>

#include "host/plain_file.h"

namespace host {

namespace {

std::string from_env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}

// The build names its folders (the source tree's assets/ and the build's synthesised sounds; the
// browser build its packed file system's); a build that names none looks beside the program.
std::string built_root() {
#ifdef RIFTLINE_ASSETS
    return RIFTLINE_ASSETS;
#else
    return "assets";
#endif
}

std::string built_sounds() {
#ifdef RIFTLINE_SOUNDS_DIR
    return RIFTLINE_SOUNDS_DIR;
#else
    return built_root() + "/sounds";
#endif
}

}  // namespace

Assets::Assets() : root_(built_root()), sounds_(built_sounds()) {}

Assets::Assets(std::string root, std::string sounds) : root_(std::move(root)), sounds_(std::move(sounds)) {}

Assets Assets::from_environment() {
    std::string root = from_env("RIFTLINE_ASSETS");
    std::string sounds = from_env("RIFTLINE_SOUNDS");
    return Assets(root.empty() ? built_root() : std::move(root),
                  sounds.empty() ? built_sounds() : std::move(sounds));
}

std::string Assets::path(std::string_view relative) const {
    std::string p = root_;
    p += '/';
    p += relative;
    return p;
}

std::vector<std::string> Assets::missing(const std::vector<std::string>& relative) const {
    std::vector<std::string> out;
    for (const std::string& r : relative) {
        const std::string p = path(r);
        if (!is_plain_file(p) || ::access(p.c_str(), R_OK) != 0) out.push_back(p);
    }
    return out;
}

}  // namespace host
