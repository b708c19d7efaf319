// lane_castle.h: a side's castle, written once for both (Castle, the Void's at the left end of the
// lane, and MyCastle, the player's at the right). The other side's sensors lower its hit points and
// end the battle when it falls; the castle itself only shows each blow as a floating number, keeps
// its health bar up to date, and removes itself once its hit points are gone.
// Depends on host/ and battle/lane/lane_sides.h.
#pragma once

#include <cstdint>

#include "battle/lane/lane_sides.h"
#include "host/behaviour.h"

namespace game {

class HpSlider;

template <class Side>
class LaneCastle : public host::Behaviour {
public:
    int32_t hp = 300;
    int32_t damage = 0;                            // not used by the battle
    host::Ref<typename Side::NumberT> Showdamage;  // damage-number template
    host::Ref<host::GameObject> ShowdamageBox;     // numbers appear here
    int32_t TotalDam = 0;                          // the number last shown
    host::Ref<HpSlider> HealthSlider;

    void update() override;
    void trigger_enter(host::GameObject& other) override;

protected:
    LaneCastle() = default;
};

// Both are made once, in lane_castle.cpp.
extern template class LaneCastle<GuardianSide>;
extern template class LaneCastle<VoidSide>;

}  // namespace game
