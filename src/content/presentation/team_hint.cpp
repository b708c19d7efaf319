// team_hint.cpp: the heading over the team slots; see team_hint.h.
#include "content/presentation/team_hint.h"

#include <algorithm>

namespace content {

void TeamHint::update() {
    const bool empty = std::all_of(slots.begin(), slots.end(), [&](const host::Ref<host::GameObject>& s) {
        return !s || s->require<host::Image>().sprite.name == empty_picture.name;
    });
    const std::string& text = empty ? empty_text : team_text;
    if (heading->text != text) heading->text = text;
}

}  // namespace content

HOST_REGISTER(content::TeamHint);
