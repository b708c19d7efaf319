// back_button.h: what the phone's back button (Esc on a desktop) does in the game's scenes.
#pragma once

#include "host/engine.h"

namespace content {

// In a running battle: opens the pause menu, or closes it when it is the panel on show. Elsewhere,
// and while an end menu, the dialogue or another panel holds the battle, it does nothing, so a
// stray press never skips past a choice the player has to make.
void back_out(host::Engine& engine);

}  // namespace content
