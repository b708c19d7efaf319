// slot_card5.h: team slot 5, on the object named "Slot5" (its steps are TeamSlotCard's, in
// team_slots.h). Depends on meta/team_slots.h.
#pragma once

#include "meta/team_slots.h"

namespace game {

class SlotCard5 final : public TeamSlotCard {
public:
    SlotCard5() : TeamSlotCard(5) {}
};
HOST_FIELDS(SlotCard5, isfull, OriginPic, No, CarD);

}  // namespace game
