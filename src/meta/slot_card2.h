// slot_card2.h: team slot 2, on the object named "Slot2" (its steps are TeamSlotCard's, in
// team_slots.h). Depends on meta/team_slots.h.
#pragma once

#include "meta/team_slots.h"

namespace game {

class SlotCard2 final : public TeamSlotCard {
public:
    SlotCard2() : TeamSlotCard(2) {}
};
HOST_FIELDS(SlotCard2, isfull, OriginPic, No, CarD);

}  // namespace game
