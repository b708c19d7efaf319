// clock_face.cpp: the text is written only when the time shown changes.
#include "content/presentation/clock_face.h"

#include "host/object.h"

namespace content {

std::string clock_text(const std::string& timer_text) {
    const size_t gap = timer_text.find("   ");
    if (gap == std::string::npos) return timer_text;
    return timer_text.substr(0, gap) + ":" + timer_text.substr(gap + 3);
}

void ClockFace::update() {
    host::Text& shown = object().require<host::Text>();
    std::string text = clock_text(source->text);
    if (shown.text != text) shown.text = std::move(text);
}

}  // namespace content

HOST_REGISTER(content::ClockFace);
