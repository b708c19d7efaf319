// lane_sensor.h: a unit's attack sensor, written once for both sides (SenSorAttack on a Guardian,
// SenSorAttack2 on a Void unit). When its area enters an enemy unit it deals its owner's damage
// through the element rule; when it enters the enemy castle it deals the base damage and, if the
// castle falls, ends the battle. It also holds its unit's walking state. Each side's class keeps
// its own fields (two of them named differently on the two sides), which the steps reach through
// the side. Depends on host/ and battle/lane/lane_sides.h.
#pragma once

#include "battle/lane/lane_sides.h"
#include "host/behaviour.h"

namespace game {

template <class Side>
class LaneSensor : public host::Behaviour {
public:
    void update() override;
    void trigger_enter(host::GameObject& other) override;

protected:
    LaneSensor() = default;

private:
    typename Side::SensorT& self() { return static_cast<typename Side::SensorT&>(*this); }
};

// Both are made once, in lane_sensor.cpp.
extern template class LaneSensor<GuardianSide>;
extern template class LaneSensor<VoidSide>;

}  // namespace game
