// newgame.h: the title menu's new game item. Touching it erases the whole saved game state and
// opens the story scene; its operation End quits the program. When the save holds progress (a
// name, an opened stage, gold, crystal or a Guardian's level) and a confirmation panel is set, a touch first
// shows the panel: StartOver (its Yes) then erases and starts, KeepSave (its No) hides it and leaves the save
// as it was, so a stray tap never loses a game. Depends on host/ and state/.
#pragma once

#include "host/behaviour.h"
#include "host/storage.h"

namespace game {

class Newgame final : public host::Behaviour {
public:
    host::Ref<host::GameObject> StartOverPanel;  // the "start over?" question; none: start at once

    void touched() override;

    void End();
    void StartOver();
    void KeepSave();
};
HOST_FIELDS(Newgame, StartOverPanel);
HOST_OPERATIONS(Newgame, End, StartOver, KeepSave);

// Whether the save holds anything a new game would lose.
bool save_holds_progress(host::Storage& save);

}  // namespace game
