// text_input.cpp: the focused field and the edits typing makes.
#include "host/text_input.h"

#include "host/scene.h"

namespace host {

// The scan runs through the whole scene and each match overwrites the last, so the final match
// wins. Nothing is cached: every call looks again.
GameObject* focused_text_field(const Scene& scene) {
    GameObject* focused = nullptr;
    scene.for_each_object([&](GameObject& o) {
        if (!o.active()) return;
        const auto* field = o.get<TextField>();
        // Requiring a Text here is what lets commit_composition call require<Text>() on the
        // result.
        if (field && field->interactable && o.get<Text>()) focused = &o;
    });
    return focused;
}

bool show_composition(const Scene& scene, std::string_view utf8) {
    GameObject* field = focused_text_field(scene);
    if (!field) return false;
    // Replaces the whole word; a longer composition does not add to the earlier one.
    field->require<TextField>().composing = std::string(utf8);
    return true;
}

bool composing_in(const GameObject& object) {
    const auto* field = object.get<TextField>();
    return field && !field->composing.empty();
}

bool commit_composition(const Scene& scene) {
    GameObject* field = focused_text_field(scene);
    if (!field || !composing_in(*field)) return false;
    auto& composing = field->require<TextField>().composing;
    // `composing` is a reference into the field, so it must be appended before it is cleared, or
    // the word would be lost.
    append_typed(field->require<Text>(), composing);
    composing.clear();
    return true;
}

bool cancel_composition(const Scene& scene) {
    GameObject* field = focused_text_field(scene);
    if (!field || !composing_in(*field)) return false;
    field->require<TextField>().composing.clear();
    return true;
}

void append_typed(Text& text, std::string_view utf8) {
    text.text.append(utf8);
}

void erase_last_character(std::string& text) {
    if (text.empty()) return;
    auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    // Step back over continuation bytes (10xxxxxx) to the lead byte, at most three of them.
    size_t i = text.size() - 1, trailing = 0;
    // For "a" then U+0E01 (61 E0 B8 81), `i` goes from 3 to 1 and `trailing` reaches 2.
    while (i > 0 && trailing < 3 && continuation(text[i])) {
        --i;
        ++trailing;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // E0 promises 3 bytes: with two trailing it is whole, but E0 B8 alone has one, so only B8
    // goes.
    if (continuation(text[i]) || length != trailing + 1) {
        text.pop_back();  // not one whole character: a byte at a time
        return;
    }
    text.erase(i);
}

}  // namespace host

HOST_REGISTER(host::TextField);
