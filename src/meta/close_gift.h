// close_gift.h: the gift panel's close control: touching it hides the panel without choosing.
// Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace game {

class CloseGift final : public host::Behaviour {
public:
    host::Ref<host::GameObject> PanelGift;  // the gift panel object itself

    void touched() override;
};
HOST_FIELDS(CloseGift, PanelGift);

}  // namespace game
