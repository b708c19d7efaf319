// castle.h: the enemy castle at the left end of the lane (tagged "Castle"), struck by Guardian
// sensors; its steps are LaneCastle's, in lane_castle.h. Depends on battle/lane/lane_castle.h.
#pragma once

#include "battle/lane/lane_castle.h"

namespace game {

class Castle final : public LaneCastle<VoidSide> {};
HOST_FIELDS(Castle, hp, damage, Showdamage, ShowdamageBox, TotalDam, HealthSlider);

}  // namespace game
