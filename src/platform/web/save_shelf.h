// save_shelf.h (web): the browser's shelf for a save the player carries (host/save_shelf.h). An
// export becomes a download: the page makes a Blob of the bytes and follows an <a download> to it
// (index.html, Module.riftlineDownload). An import comes from the page's file picker, an
// <input type=file>, which a browser opens only inside a gesture: the page opens it on the touch
// (or click) that pressed Import save, and again when the game asks and the browser still counts
// the gesture. The page writes the chosen file's first bytes to kPickedPath on its memory file
// system and calls riftline_picked_save with the file's name; the game's next frame takes it
// (answered()) and hands it to the same judge as the desktop's import.
// Depends on the host's shelf and transfer, and on emscripten.
#pragma once

#include <optional>
#include <string>

#include "host/save_shelf.h"

namespace platform_web {

// Where the page puts the file the player picked, until the game takes it.
inline constexpr const char* kPickedPath = "/tmp/riftline-picked.save";

class WebShelf final : public host::SaveShelf {
public:
    Kind kind() const override { return Kind::browser; }
    // Downloads `bytes` as "riftline-YYYYMMDD-HHMMSS.save" and returns that name.
    std::string give(const std::string& bytes, std::string& why) override;
    // The picker's answer, once it came; else asks the page to open the picker: waiting.
    Pick take(std::string& name, std::string& bytes, std::string& why) override;
    bool answered() const override { return answer_.has_value(); }
    // The player sees the browser's files by their names alone.
    std::string shown(const std::string& path) const override;

    // The page's picker answered: a file of this name was written to kPickedPath (or could not be
    // read, and none was), or, with an empty name, the picker closed without a file.
    void picked(const std::string& name) { answer_ = name; }

private:
    std::optional<std::string> answer_;
};

}  // namespace platform_web
