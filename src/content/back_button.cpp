// back_button.cpp: the back button in the battle scene.
#include "content/back_button.h"

#include "battle/flow/pause_menu.h"

namespace content {

void back_out(host::Engine& engine) {
    if (!engine.has_current_scene()) return;
    host::GameObject* button = engine.scene().find("PauseButton");
    // A missing button and a button without a PauseMenu both give null, so other scenes ignore the
    // press.
    auto* menu = button ? button->get<game::PauseMenu>() : nullptr;
    if (!menu) return;
    host::GameObject* panel = menu->PauseMenuUI.object();
    // Tested before the time scale, so an open panel can close even at 0, where the pausing branch
    // does nothing.
    if (panel && panel->active_self()) {
        engine.call_operation(*button, "PauseMenu.Resume");
    } else if (!menu->GameIsPause && engine.time_scale() > 0) {
        engine.call_operation(*button, "PauseMenu.Pause");
    }
}

}  // namespace content
