// wording.h: a label that knows which interface text it shows, so that it can show it again in
// another language without its scene being built again: the options' language button, in the
// title menu and the hub, rewrites every such label of the scene at once (reword). The menu kit's
// label, text box and button make one when given kit::Words instead of a text.
// Depends on host/ and the interface's languages.
#pragma once

#include <cstdint>
#include <string>

#include "host/object.h"
#include "host/scene.h"

namespace content {

class Wording final : public host::Component {
public:
    std::string key;     // the interface text's key
    int32_t join = 0;    // how both languages join (game::Join)
    std::string suffix;  // written after the text (a version number)
};
HOST_FIELDS(Wording, key, join, suffix);

// The text a Wording gives in the language the game shows.
std::string worded_text(const host::Scene& scene, const Wording& wording);

// Every label of the scene, shown or not, with a Wording shows its text in the language the game
// shows now, and every text with a TypeSize takes that language's size (content/type_size.h).
void reword(host::Scene& scene);

}  // namespace content
