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
//
// The interface's texts (buttons, captions, panels) live in <assets>/text/ui.<language>.txt, one
// `key = text` a line, a file per language (story/languages.h). See UiTexts.
// Depends on host/ only.
#pragma once

#include <functional>
#include <map>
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

// The interface texts of one language's file:
//
//   # a comment line; empty lines are skipped
//   pause.title = พักเกม
//   tutorial.text = first paragraph\nsecond paragraph     \n is a line break, \\ a backslash,
//                                                         \" a double quote (host/words.h,
//                                                         Escapes::line_breaks)
//
// Keys are letters, digits, '.' and '_'. Spaces round the key and the text are trimmed. A bad
// line (no " = ", a bad key, a key given twice, bytes that are not UTF-8) gets a message naming the
// file and line; the first good line of a key is kept.
class UiTexts {
public:
    static UiTexts parse(std::string_view text, const std::string& file_name, host::Log& log);
    // Reads the text `file_name` of the assets; a missing file is reported once and gives no texts.
    static UiTexts load(const host::Assets& assets, const std::string& file_name, host::Log& log);

    // The text under `key`. A key the file lacks gives the key itself, and warns once per log.
    std::string get(std::string_view key, host::Log& log) const;
    bool has(std::string_view key) const { return texts_.count(key) > 0; }
    size_t size() const { return texts_.size(); }
    std::vector<std::string> keys() const;  // sorted
    // Where the file is (or was looked for), as messages name it.
    const std::string& file() const { return file_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::string file_;
};

}  // namespace game
