// system_fonts.h: where the system keeps its fonts, for a font the assets folder does not hold
// (host/assets.h asks here second). A font is asked for by its file's name
// ("NotoSansThai-Regular.ttf"): first among the files fontconfig lists, where the build has
// fontconfig (it knows every font folder of the machine, the user's own included), then in the
// folders where Debian installs the fonts the game draws with. The browser has neither; its fonts
// are packed into the assets folder.
//
// fontconfig's list is read once per SystemFonts, at the first font asked for (a few milliseconds);
// an Assets and its copies share one SystemFonts.
// Depends on fontconfig (where the build has it), POSIX and the standard library.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class SystemFonts {
public:
    // fontconfig's list (where the build has it), then Debian's font folders.
    SystemFonts();
    // Only the files in `folders` (in order), fontconfig's list first when `ask_fontconfig`: for
    // tests, which give the system fonts of their own.
    SystemFonts(std::vector<std::string> folders, bool ask_fontconfig);
    SystemFonts(const SystemFonts&) = delete;
    SystemFonts& operator=(const SystemFonts&) = delete;

    // The folders where Debian's fonts-noto-core, fonts-thai-tlwg and fonts-dejavu-core put the
    // faces the game draws with.
    static std::vector<std::string> debian_folders();

    // The path of the installed font file called `file_name`, or "" when the system has none: a
    // plain file (through links), not opened.
    std::string find(std::string_view file_name) const;

private:
    using ByName = std::map<std::string, std::string, std::less<>>;  // file name -> its path
    const ByName& fontconfig_list() const;

    std::vector<std::string> folders_;
    bool ask_fontconfig_ = true;
    // Read at the first font asked for; once, whichever thread asks.
    mutable std::once_flag listed_;
    mutable ByName fontconfig_files_;
};

}  // namespace host
