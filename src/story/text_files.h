// text_files.h: the story's and the dialogue's sentences, kept in UTF-8 text files under
// <assets>/text/ so that a writer can change them without touching code.
//
// One sentence a line, in order; an empty line is an empty sentence (the story's placeholders).
// Line ends may be LF or CRLF, a leading byte-order mark is skipped, and a final line end does not
// start another sentence. Spaces are kept as they are: several lines end with one on purpose.
// In the dialogue files a line that begins with " : " is one of the player's own lines; the saved
// player name is put in front of it when the dialogue is built.
//
// A file that is missing or cannot be read gets one message naming it, and gives no sentences;
// bytes that are not UTF-8 get a message naming the file and line, and become U+FFFD.
// Depends on host/ only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/assets.h"
#include "host/log.h"

namespace game {

// The sentences of <assets>/text/<file_name>.
std::vector<std::string> load_sentences(const host::Assets& assets, const std::string& file_name,
                                        host::Log& log);

// The sentences of a file's text; `file_name` is for messages.
std::vector<std::string> parse_sentences(std::string_view text, const std::string& file_name, host::Log& log);

// The files, by story part (1 to 4) and by stage (1 to 6).
std::string story_file(int part);
std::string dialogue_file(int stage);

}  // namespace game
