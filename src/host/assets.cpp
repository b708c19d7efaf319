// assets.cpp: the asset resolver: each kind's folder, the name rule, the fonts' second place.
#include "host/assets.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// A path inside its folder: not empty, not absolute, no ".." part, no NUL (which would end the
// name the system sees early).
bool inside_folder(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

constexpr const char* kOutside = "its name leads out of its folder";

std::string joined(const std::string& folder, std::string_view name) {
    std::string p = folder;
    p += '/';
    p += name;
    return p;
}

// What is at `path`, looked at without opening it.
AssetFile look_at(std::string path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int e = errno;
        return {e == ENOENT ? FileRead::missing : FileRead::refused, std::move(path), std::strerror(e)};
    }
    if (S_ISREG(st.st_mode)) return {FileRead::ok, std::move(path), ""};
    return {FileRead::refused, std::move(path),
            S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a plain file"};
}

}  // namespace

Assets::Assets() : Assets(built_root(), built_sounds()) {}

Assets::Assets(std::string root, std::string sounds)
    : Assets(std::move(root), std::move(sounds), std::make_shared<const SystemFonts>()) {}

Assets::Assets(std::string root, std::string sounds, std::shared_ptr<const SystemFonts> system_fonts)
    : root_(std::move(root)), sounds_(std::move(sounds)), system_fonts_(std::move(system_fonts)) {}

Assets Assets::from_environment() {
    std::string root = from_env("RIFTLINE_ASSETS");
    std::string sounds = from_env("RIFTLINE_SOUNDS");
    return Assets(root.empty() ? built_root() : std::move(root),
                  sounds.empty() ? built_sounds() : std::move(sounds));
}

size_t Assets::bound(AssetKind kind) {
    switch (kind) {
        case AssetKind::sound:
        case AssetKind::font:
            return size_t{64} << 20;
        case AssetKind::text:
        case AssetKind::tuning:
        case AssetKind::picture:
            break;
    }
    return kLargestAssetFile;
}

std::string Assets::folder(AssetKind kind) const {
    switch (kind) {
        case AssetKind::text:
            return joined(root_, "text");
        case AssetKind::tuning:
            return joined(root_, "tuning");
        case AssetKind::picture:
            return joined(root_, "art");
        case AssetKind::sound:
            return sounds_;
        case AssetKind::font:
            break;
    }
    return joined(root_, "fonts");
}

AssetFile Assets::find(AssetKind kind, std::string_view name) const {
    std::string path = joined(folder(kind), name);
    if (!inside_folder(name)) return {FileRead::refused, std::move(path), kOutside};
    AssetFile at = look_at(std::move(path));
    // A font the assets folder lacks may be the system's; one it holds is the one drawn with, even
    // when it cannot be used (the message names it, and the text falls back as for any bad font).
    if (kind == AssetKind::font && at.status == FileRead::missing && system_fonts_)
        if (std::string installed = system_fonts_->find(name); !installed.empty())
            return look_at(std::move(installed));
    return at;
}

AssetFile Assets::read(AssetKind kind, std::string_view name, std::string& out) const {
    out.clear();
    AssetFile at = find(kind, name);
    // A name that leads out of its folder is never opened; a missing or refused file is opened all
    // the same, so that the reason given is what the opened file says.
    if (!inside_folder(name)) return at;
    at.status = read_plain_file(at.path, bound(kind), out, at.why);
    if (at.ok()) at.why.clear();
    return at;
}

std::vector<std::string> Assets::list(AssetKind kind) const {
    std::vector<std::string> names;
    const std::string dir = folder(kind);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (look_at(joined(dir, name)).ok()) names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Assets::missing(AssetKind kind, const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const std::string& name : names) {
        const AssetFile at = find(kind, name);
        if (!at.ok() || ::access(at.path.c_str(), R_OK) != 0) out.push_back(at.path);
    }
    return out;
}

}  // namespace host
