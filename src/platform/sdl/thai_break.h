// thai_break.h: where a line of text may break, and greedy line wrapping. Thai is written without
// spaces between words, so the break points come from libthai's dictionary-based word breaker
// (which also breaks after spaces and punctuation in other scripts). No SDL.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform_sdl {

// Loads the word breaker's dictionary now, once a process. It is otherwise loaded at the first
// break looked for, which costs a slow phone several frames: the platforms load it before the
// first frame is shown.
void load_thai_breaker();

// Byte offsets into `utf8` where a new line may start, ascending, each strictly between 0 and the
// text's size and never inside a word or a grapheme cluster. Invalid UTF-8 is tolerated.
std::vector<size_t> thai_break_points(std::string_view utf8);

// Breaks `text` into lines no wider than `max_width` as measured by `measure`. Line feeds are hard
// breaks; other breaks happen only at thai_break_points, with the spaces at a break dropped. A
// single word wider than the whole line is the one exception: it is cut between grapheme clusters
// (never between a letter and its marks) so that no line overflows. A paragraph "ไทย · English"
// that needs several lines breaks at its first " · " (dropped there) when that takes no more lines.
std::vector<std::string> wrap_lines(std::string_view text, float max_width,
                                    const std::function<float(std::string_view)>& measure);

}  // namespace platform_sdl
