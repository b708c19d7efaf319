// text_input.h: typing into text fields. The platform hands the engine what the player types
// (UTF-8 text from a keyboard or the on-screen keyboard, and backspace) through
// Engine::queue_text and Engine::queue_erase; the next frame's input phase gives it to the focused
// field. The field's text lives in the Text on the same object, so whatever reads that label reads
// exactly what was typed. Depends on host/object.h and host/widgets.h.
#pragma once

#include <string>
#include <string_view>

#include "host/object.h"
#include "host/widgets.h"

namespace host {

class Scene;

// Marks a widget with a Text as a text entry. No length or character limit: what is typed is kept
// as typed.
//
// A phone's keyboard (any input method) holds the word it is building in composition until a
// space, a suggestion or the player's next tap ends it. That word is `composing`: shown after the
// field's text and marked as unfinished, but not yet part of the text, so nothing reads it as
// typed. The platform sets it as the word grows (Engine::queue_composition) and the input method's
// commit, typed text, ends it; so does the engine's input phase, as a phone's own text box does:
// a tap or Return commits it first (the Ok the tap lands on reads the whole word), Escape drops it.
class TextField final : public Component {
public:
    bool interactable = true;
    std::string composing;
};
HOST_FIELDS(TextField, interactable, composing);

// The field that takes typing: the last active, interactable TextField with a Text in scene order
// (the topmost, as widgets draw), or null.
GameObject* focused_text_field(const Scene& scene);

// Shows `utf8` as the word being composed in the focused field (empty: none). False when no field
// takes typing.
bool show_composition(const Scene& scene, std::string_view utf8);

// Whether the object is a text field with a word being composed in it.
bool composing_in(const GameObject& object);

// Ends the word being composed in the focused field: committed as typed text, or dropped. False
// when there was none.
bool commit_composition(const Scene& scene);
bool cancel_composition(const Scene& scene);

// Appends typed text as it came.
void append_typed(Text& text, std::string_view utf8);

// Backspace: removes the last character (one code point, so a Thai tone mark goes on its own, as
// on a Thai keyboard). Bytes that do not end in a whole character go one at a time. Empty stays
// empty.
void erase_last_character(std::string& text);

}  // namespace host
