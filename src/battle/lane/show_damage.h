// show_damage.h: the damage number over a Void unit or the enemy castle, drifting by (-0.5, 0.5)
// per second; its steps are LaneNumber's, in lane_number.h. Depends on battle/lane/lane_number.h.
#pragma once

#include "battle/lane/lane_number.h"

namespace game {

class ShowDamage final : public LaneNumber<VoidSide> {};
HOST_FIELDS(ShowDamage, damage);

}  // namespace game
