// save_shelf.h: where the platform hands the player a copy of the save to carry away, and where it
// finds the save file the player picked to bring in. What the files hold, and whether a picked one
// is taken in, is decided in host/save_transfer.h alone; a shelf only moves bytes.
//
// The desktop's shelf is the save's own folder: an export is a new file there whose path the
// player is shown, and an import reads the file the player puts there as "riftline-import.save".
// The browser's (platform/web/save_shelf.*) downloads an export, and takes an import from the
// page's file picker, which answers between frames, some time after the press that opened it.
// Depends on the standard library only.
#pragma once

#include <string>

namespace host {

class SaveShelf {
public:
    // How the player reaches the shelf: files in a folder, or the browser's downloads and picker.
    enum class Kind { folder, browser, none };
    // What take() found.
    enum class Pick {
        picked,     // `bytes` hold the file, `name` names it
        missing,    // nothing put there yet; `name` says where the player puts it
        waiting,    // the picker is open: the file comes later (answered())
        cancelled,  // the picker was closed without a file
        failed,     // `why` says why; `name` names the file, or is empty when there is no shelf
    };

    virtual ~SaveShelf() = default;
    virtual Kind kind() const = 0;
    // Gives the player `bytes`, a save file: where it went (a path, or the downloaded file's name),
    // or empty with `why`.
    virtual std::string give(const std::string& bytes, std::string& why) = 0;
    // The file the player picked to import.
    virtual Pick take(std::string& name, std::string& bytes, std::string& why) = 0;
    // Whether the picker answered since the last take(), which then hands over what it gave.
    virtual bool answered() const { return false; }
    // A file beside the save (one kept aside) as the player is shown it.
    virtual std::string shown(const std::string& path) const { return path; }
};

// The shelf of a run whose save has no file (kept in memory): nothing to export or import.
class NoShelf final : public SaveShelf {
public:
    Kind kind() const override { return Kind::none; }
    std::string give(const std::string& bytes, std::string& why) override;
    Pick take(std::string& name, std::string& bytes, std::string& why) override;
};

// The folder of the save at `save_path`.
class FolderShelf final : public SaveShelf {
public:
    explicit FolderShelf(const std::string& save_path);
    Kind kind() const override { return Kind::folder; }
    // A new "riftline-export-YYYYMMDD-HHMMSS.save" in the folder ("-2", "-3"... when taken).
    std::string give(const std::string& bytes, std::string& why) override;
    // "riftline-import.save" in the folder.
    Pick take(std::string& name, std::string& bytes, std::string& why) override;

private:
    std::string folder_;  // with its closing "/", or empty for the current folder
};

}  // namespace host
