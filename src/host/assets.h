// assets.h: where the game's files are. One folder of art, texts and tuning, and one of sound
// clips, chosen once at start-up by the platform and read by every loader through the engine
// (engine.assets()), so that a moved install or a test with its own copy of the assets gets all of
// its files from the one place.
//
// The platform's choice (from_environment): the environment variables RIFTLINE_ASSETS and
// RIFTLINE_SOUNDS when set, else the folders the build was configured with. An engine nobody set
// up (most tests) uses the build's folders.
// Depends on nothing outside the standard library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

class Assets {
public:
    // The build's folders.
    Assets();
    Assets(std::string root, std::string sounds);

    // RIFTLINE_ASSETS and RIFTLINE_SOUNDS where set, else the build's folders. The sound clips are
    // made by the build, so they stay in the build's folder when only RIFTLINE_ASSETS is set.
    static Assets from_environment();

    const std::string& root() const { return root_; }
    const std::string& sounds() const { return sounds_; }
    // `relative` (like "tuning/battle.txt") inside the assets folder.
    std::string path(std::string_view relative) const;

    // The files of `relative` that are not readable regular files, as full paths: for the
    // platform's start-up check of what the game cannot run without.
    std::vector<std::string> missing(const std::vector<std::string>& relative) const;

private:
    std::string root_;
    std::string sounds_;
};

}  // namespace host
