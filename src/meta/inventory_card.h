// inventory_card.h: one card of the team inventory. Pressing it moves the card into the first
// free slot of slots 1 to 4 (never slot 5) and hides it here; touching its object goes straight
// back to the stage map. Depends on host/ and meta/team_slots.h.
#pragma once

#include <cstdint>
#include <vector>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class InventoryCard final : public host::Behaviour {
public:
    host::Picture C1pic;  // card 1 as shown in a slot
    host::Picture C2pic;
    host::Picture C3pic;
    host::Picture C4pic;
    int32_t NoCard = 0;                             // this card's number, 1 to 4
    std::vector<host::Ref<host::GameObject>> Card;  // inventory card objects; element n - 1 is card n
    host::Picture OriginpiC;                        // the picture an empty slot shows

    void pressed() override;
    void touched() override;
};
HOST_FIELDS(InventoryCard, C1pic, C2pic, C3pic, C4pic, NoCard, Card, OriginpiC);

}  // namespace game
