// slot_card3.h: team slot 3, on the object named "Slot3" (its steps are TeamSlotCard's, in
// team_slots.h). Depends on meta/team_slots.h.
#pragma once

#include "meta/team_slots.h"

namespace game {

class SlotCard3 final : public TeamSlotCard {
public:
    SlotCard3() : TeamSlotCard(3) {}
};
HOST_FIELDS(SlotCard3, isfull, OriginPic, No, CarD);

}  // namespace game
