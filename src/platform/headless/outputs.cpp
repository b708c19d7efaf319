// outputs.cpp: claiming the run's output files.
#include "platform/headless/outputs.h"

#include <filesystem>

#include "host/settings.h"

namespace platform_headless {

namespace {

namespace fs = std::filesystem;

// Whether two paths name the same file: the same file already there (a hard or symbolic link
// included), or the same place once resolved.
bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

// `name` is `stem` itself or `stem` followed by '.' or '-' and more.
bool starts_family(const std::string& name, const std::string& stem) {
    return name.size() >= stem.size() && name.compare(0, stem.size(), stem) == 0 &&
           (name.size() == stem.size() || name[stem.size()] == '.' || name[stem.size()] == '-');
}

}  // namespace

std::string save_file_named(const std::string& path, const std::string& save) {
    if (save.empty() || save == ":memory:") return {};
    if (same_file(path, save)) return save;
    for (const char* part : {"-wal", "-shm", "-journal", ".lock"})
        if (same_file(path, save + part)) return save + part;
    std::error_code ec;
    const fs::path candidate = fs::weakly_canonical(path, ec);
    if (ec || candidate.filename().empty()) return {};
    // The save's folder as given and, for a save that is a link, the folder of the file it names.
    std::vector<fs::path> saves{fs::weakly_canonical(fs::path(save).parent_path(), ec) /
                                fs::path(save).filename()};
    if (ec) saves.clear();
    if (fs::path resolved = fs::weakly_canonical(save, ec); !ec) saves.push_back(resolved);
    for (const fs::path& s : saves)
        if (candidate.parent_path() == s.parent_path() &&
            starts_family(candidate.filename().string(), s.filename().string()))
            return (fs::path(save).parent_path() / candidate.filename()).string();
    return {};
}

void Outputs::protect_input(const std::string& what, const std::string& path) {
    if (path != "-") inputs_.emplace_back(what, path);
}

std::string Outputs::claim(const std::string& what, const std::string& path) {
    const std::string quoted = "\"" + path + "\"";
    if (std::string part = save_file_named(path, save_); !part.empty())
        return what + " expects a file other than the saved game, but " + quoted + " is \"" + part + "\"";
    if (const std::string settings = host::settings_path_for(save_);
        !settings.empty() && same_file(path, settings))
        return what + " expects a file other than the player's settings, but " + quoted + " is \"" +
               settings + "\"";
    for (const auto& [input, given] : inputs_)
        if (same_file(path, given))
            return what + " expects a file other than the " + input + " file, but both are " + quoted;
    for (const auto& [output, claimed] : outputs_)
        if (same_file(path, claimed)) {
            if (output == what) return {};
            return output + " and " + what + " expect two different files, but both are " + quoted;
        }
    outputs_.emplace_back(what, path);
    return {};
}

}  // namespace platform_headless
