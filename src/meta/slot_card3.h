// slot_card3.h: team slot 3, on the object named "Slot3". Pressing it while it holds a card empties
// it and shows that card in the inventory again. Depends on host/ only.
#pragma once

#include <cstdint>
#include <vector>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class SlotCard3 final : public host::Behaviour {
public:
    bool isfull = false;                            // the slot holds a card
    host::Picture OriginPic;                        // picture of the empty slot
    int32_t No = 0;                                 // card number held, 1 to 4; 0 when empty
    std::vector<host::Ref<host::GameObject>> CarD;  // inventory card objects; element n - 1 is card n

    void activate() override;
    void pressed() override;
};
HOST_FIELDS(SlotCard3, isfull, OriginPic, No, CarD);

}  // namespace game
