// key_shortcut.h: a key that works a button drawn on screen. On a back button it answers Escape (and
// a phone's back button), on a name box's OK it answers Return: the key presses the button, or
// touches the object for the scenes' world buttons, exactly as the player's finger would, so the
// key does what the button does and nothing else. The topmost shown button takes the key (see
// Engine::queue_key): with a panel open, Escape closes the panel, not the screen under it.
#pragma once

#include <string>

#include "host/behaviour.h"

namespace content {

class KeyShortcut final : public host::Behaviour {
public:
    std::string key = "Escape";  // Return or Escape; Escape also answers a phone's back button

    bool key_pressed(host::Key pressed) override;
};
HOST_FIELDS(KeyShortcut, key);

// Puts a shortcut for `key` on the button or world button `button`.
void add_key_shortcut(host::GameObject& button, const std::string& key = "Escape");

}  // namespace content
