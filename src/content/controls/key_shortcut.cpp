// key_shortcut.cpp: the key goes where a finger would.
#include "content/controls/key_shortcut.h"

#include "host/game_api.h"
#include "host/widgets.h"

namespace content {

bool KeyShortcut::key_pressed(host::Key pressed) {
    // "Escape" goes through is_back_key, not the name lookup, so any key the host counts as back
    // matches.
    const bool match = key == "Escape" ? host::is_back_key(pressed) : host::key_from_name(key) == pressed;
    if (!match) return false;
    if (auto* button = object().get<host::Button>()) {
        // A disabled button returns false, just as a wrong key does.
        if (!button->interactable) return false;
        engine().press_now(object());
    } else {
        engine().touch_now(object());
    }
    return true;
}

void add_key_shortcut(host::GameObject& button, const std::string& key) {
    // The name is stored unchecked; key_pressed interprets it at each press.
    button.add<KeyShortcut>().key = key;
}

}  // namespace content

HOST_REGISTER(content::KeyShortcut);
