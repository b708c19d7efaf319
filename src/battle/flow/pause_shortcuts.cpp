// pause_shortcuts.cpp: Escape and focus loss, through the pause button's own operations.
#include "battle/flow/pause_shortcuts.h"

#include "battle/flow/pause_menu.h"
#include "host/game_api.h"

namespace game {

PauseMenu& PauseShortcuts::menu() const {
    auto* m = object().get<PauseMenu>();
    if (!m) throw host::SetupError("PauseShortcuts needs the PauseMenu on its own object");
    return *m;
}

// The dialogue and every stop set the time scale to 0; the menus set GameIsPause.
bool PauseShortcuts::running() const {
    return !menu().GameIsPause && engine().time_scale() > 0;
}

bool PauseShortcuts::key_pressed(host::Key key) {
    if (!host::is_back_key(key)) return false;
    PauseMenu& m = menu();
    if (host::GameObject* panel = m.PauseMenuUI.object(); panel && panel->active_self())
        m.Resume();
    else if (running())
        engine().press_now(object());  // exactly what the pause button does
    return true;
}

void PauseShortcuts::focus_changed(bool focused) {
    if (!focused && running()) engine().press_now(object());
}

}  // namespace game

HOST_REGISTER(game::PauseShortcuts);
