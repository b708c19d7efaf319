// back_to_hub.h: the way back from the hub's side pages (Guardians, gifts, summoning): a press
// goes through the loading scene to the hub. Depends on host/ and state/loading.h.
#pragma once

#include "host/behaviour.h"

namespace game {

class BackToHub final : public host::Behaviour {
public:
    void pressed() override { Back(); }
    void Back();
};
HOST_FIELDS(BackToHub);
HOST_OPERATIONS(BackToHub, Back);

}  // namespace game
