// assets.h: the one resolver of the game's files. Every file the game reads and did not write is
// asked for here by its kind and its name, and each kind has its folder:
//
//     text     "story_1.txt", "ui.en.txt"       <assets>/text/
//     tuning   "battle.txt"                     <assets>/tuning/
//     picture  "catalogue.txt", "units/a.svg"   <assets>/art/
//     sound    "Hit.wav"                        the sound clips' folder (the build makes them)
//     font     "NotoSansThai-Regular.ttf"       <assets>/fonts/, else the system's (system_fonts.h)
//
// The same rules hold for every kind, so that no file's name can make the game read what it
// should not: a name is a path inside its kind's folder (not empty, not absolute, no ".." part):
// a catalogue line, a scene's clip name or a script's value names nothing outside it. What is
// found must be a plain file, which read() checks on the opened file before reading anything (a
// FIFO or a device is refused, so no file can make the start wait), and it is read with the kind's
// bound. Links are followed, for a moved install whose folders are links.
//
// Chosen once at start-up by the platform (from_environment: RIFTLINE_ASSETS and RIFTLINE_SOUNDS
// when set, else the folders the build was configured with) and handed to everything that reads
// files: the game through the engine (engine.assets()), the renderer with its pictures and text,
// and the audio. An engine nobody set up (most tests) uses the build's folders; a test with files
// of its own makes an Assets of its folder.
// Depends on host/plain_file.h, host/system_fonts.h and the standard library.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/plain_file.h"
#include "host/system_fonts.h"

namespace host {

enum class AssetKind { text, tuning, picture, sound, font };

// Where an asset was looked for and what was found there.
struct AssetFile {
    FileRead status = FileRead::missing;
    // The file found; otherwise where it was looked for (the assets folder's place for a font).
    std::string path;
    // Why it was not found or not read, in a few plain words; empty when it was.
    std::string why;
    bool ok() const { return status == FileRead::ok; }
};

class Assets {
public:
    // The build's folders, and the system's fonts.
    Assets();
    Assets(std::string root, std::string sounds);
    // With system fonts of the caller's choosing (a test's own folder of them, or none).
    Assets(std::string root, std::string sounds, std::shared_ptr<const SystemFonts> system_fonts);

    // RIFTLINE_ASSETS and RIFTLINE_SOUNDS where set, else the build's folders. The sound clips are
    // made by the build, so they stay in the build's folder when only RIFTLINE_ASSETS is set.
    static Assets from_environment();

    const std::string& root() const { return root_; }
    const std::string& sounds() const { return sounds_; }

    // Whether the asset is there, without opening it: a plain file (through links) at its place.
    AssetFile find(AssetKind kind, std::string_view name) const;
    // Reads it into `out` (left empty unless it is read whole): a plain file, checked on the
    // opened file, and no larger than the kind's bound.
    AssetFile read(AssetKind kind, std::string_view name, std::string& out) const;
    // The names of the plain files in the kind's folder of the assets (not the system's fonts),
    // sorted: the same order on every run.
    std::vector<std::string> list(AssetKind kind) const;
    // The names among `names` that are not readable plain files, as the paths looked for: for the
    // platform's start-up check of what the game cannot run without.
    std::vector<std::string> missing(AssetKind kind, const std::vector<std::string>& names) const;

    // The largest file of the kind read: the game's own texts, tuning and pictures are a few
    // kilobytes, its longest music about 1.3 MB, a font under a megabyte.
    static size_t bound(AssetKind kind);

private:
    // The kind's folder in the assets.
    std::string folder(AssetKind kind) const;

    std::string root_;
    std::string sounds_;
    std::shared_ptr<const SystemFonts> system_fonts_;
};

}  // namespace host
