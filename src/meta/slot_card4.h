// slot_card4.h: team slot 4, on the object named "Slot4". Pressing it while it holds a card empties
// it and shows that card in the inventory again. Depends on host/ only.
#pragma once

#include <cstdint>
#include <vector>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class SlotCard4 final : public host::Behaviour {
public:
    bool isfull = false;                            // the slot holds a card
    host::Picture OriginPic;                        // picture of the empty slot
    int32_t No = 0;                                 // card number held, 1 to 4; 0 when empty
    std::vector<host::Ref<host::GameObject>> CarD;  // inventory card objects; element n - 1 is card n

    void activate() override;
    void pressed() override;
};
HOST_FIELDS(SlotCard4, isfull, OriginPic, No, CarD);

}  // namespace game
