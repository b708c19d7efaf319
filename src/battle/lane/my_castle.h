// my_castle.h: the player's castle at the right end of the lane (tagged "MyCastle"), struck by Void
// sensors; its steps are LaneCastle's, in lane_castle.h. Depends on battle/lane/lane_castle.h.
#pragma once

#include "battle/lane/lane_castle.h"

namespace game {

class MyCastle final : public LaneCastle<GuardianSide> {};
HOST_FIELDS(MyCastle, hp, damage, Showdamage, ShowdamageBox, TotalDam, HealthSlider);

}  // namespace game
