// show_damage2.h: the damage number over a Guardian unit or the player's castle, drifting by
// (0.3, 0.3) per second; its steps are LaneNumber's, in lane_number.h.
// Depends on battle/lane/lane_number.h.
#pragma once

#include "battle/lane/lane_number.h"

namespace game {

class ShowDamage2 final : public LaneNumber<GuardianSide> {
public:
    // This number's own name for its course (LaneNumber::ShowingDamage).
    host::Routine ShowingDamagevoid() { return ShowingDamage(); }
};
HOST_FIELDS(ShowDamage2, damage);

}  // namespace game
