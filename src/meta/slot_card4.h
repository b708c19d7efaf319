// slot_card4.h: team slot 4, on the object named "Slot4" (its steps are TeamSlotCard's, in
// team_slots.h). Depends on meta/team_slots.h.
#pragma once

#include "meta/team_slots.h"

namespace game {

class SlotCard4 final : public TeamSlotCard {
public:
    SlotCard4() : TeamSlotCard(4) {}
};
HOST_FIELDS(SlotCard4, isfull, OriginPic, No, CarD);

}  // namespace game
