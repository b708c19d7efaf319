// slot_card.h: team slot 1, on the object named "Slot1" (its steps are TeamSlotCard's, in
// team_slots.h). Depends on meta/team_slots.h.
#pragma once

#include "meta/team_slots.h"

namespace game {

class SlotCard final : public TeamSlotCard {
public:
    SlotCard() : TeamSlotCard(1) {}
};
HOST_FIELDS(SlotCard, isfull, OriginPic, No, CarD);

}  // namespace game
