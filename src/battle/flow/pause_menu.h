// pause_menu.h: the battle's stop, on the object named "PauseButton". It shows and hides the pause,
// tutorial, options, victory and defeat panels, owns the global time scale while the battle stands
// still, and leaves the battle through the loading scene (clearing the saved team and, after a win,
// unlocking the next stage). Depends on host/, the loading flags and the stage set-up.
#pragma once

#include "host/behaviour.h"

namespace game {

class PauseMenu final : public host::Behaviour {
public:
    bool GameIsPause = false;  // a menu holds the battle stopped; the level timer writes it too
    host::Ref<host::GameObject> PauseMenuUI;
    host::Ref<host::GameObject> EndmenuUI;     // victory
    host::Ref<host::GameObject> BadEndMenuUI;  // defeat
    host::Ref<host::GameObject> OptionMenu;
    host::Ref<host::GameObject> ToturialMenuUI;
    host::Ref<host::GameObject> ToturialMenuUItest;  // shown with the victory menu and left shown

    void Pause();
    void Resume();
    void Menu();
    void Toturial();
    void BackfromToturialToPauseMenu();
    void Ending();
    void BadEnding();
    void ResumeEnding();

    // Leaving the battle for the stage map.
    void Quit();
    void GiveUp();
    void NextStage();

private:
    void LeaveBattle(bool clear_gifts, bool unlock_next_stage);
    void UnlockNextStage();
};
HOST_FIELDS(PauseMenu, GameIsPause, PauseMenuUI, EndmenuUI, BadEndMenuUI, OptionMenu, ToturialMenuUI,
            ToturialMenuUItest);
HOST_OPERATIONS(PauseMenu, Pause, Resume, Menu, Toturial, BackfromToturialToPauseMenu, Ending, BadEnding,
                ResumeEnding, Quit, GiveUp, NextStage);

}  // namespace game
