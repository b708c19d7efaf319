// name_box.h: the name entry scene. Ok saves the typed name under "Playernames" exactly as typed
// and goes to the hub through the loading scene; Cancel goes back to the title menu and saves
// nothing. Depends on host/ and state/.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class NameBox final : public host::Behaviour {
public:
    host::Ref<host::Text> PlayerName;  // the label that shows the typed name

    void Ok();
    void Cancel();
};
HOST_FIELDS(NameBox, PlayerName);
HOST_OPERATIONS(NameBox, Ok, Cancel);

}  // namespace game
