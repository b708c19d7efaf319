// pause_shortcuts.h: the two other ways into the battle's pause menu, beside its button, on the
// object named "PauseButton" with the PauseMenu. Escape (or a phone's back button) opens the pause
// menu, or closes it when it is the panel on show; the window or page losing the player's
// attention (minimised, hidden, another app) opens it, so nothing is lost while they are away.
// Either one acts only on a running battle: not during the dialogue, nor while a pause or an end
// panel holds the battle, so a stray press never skips past a choice the player has to make.
// Depends on host/ and the PauseMenu.
#pragma once

#include "host/behaviour.h"

namespace game {

class PauseMenu;

class PauseShortcuts final : public host::Behaviour {
public:
    bool key_pressed(host::Key key) override;
    void focus_changed(bool focused) override;

private:
    PauseMenu& menu() const;
    bool running() const;
};
HOST_FIELDS(PauseShortcuts);

}  // namespace game
