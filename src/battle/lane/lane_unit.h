// lane_unit.h: a unit of either side, written once for both (Character1 a Guardian, Character2 a
// Void unit, the boss too). It walks toward the other side's castle, looks ahead with a ray, stands
// and attacks through its sensor when an enemy or the enemy castle is in reach, keeps its health
// bar up to date, shows a damage number when a striking enemy sensor enters it, and leaves its
// death effect when its hit points run out. Its walking or attacking state lives in its sensor's
// `readyToWalk` and `readyToTakedam`. Each side's class keeps its own fields, in its own order (the
// per-frame step's fields first, in the first two cache lines), which the steps reach through the
// side. Depends on host/ and battle/lane/lane_sides.h.
#pragma once

#include "battle/lane/lane_sides.h"
#include "host/behaviour.h"

namespace game {

template <class Side>
class LaneUnit : public host::Behaviour {
public:
    void activate() override;
    void update() override;
    void look_ahead() const override;
    void trigger_enter(host::GameObject& other) override;

    // The walking pose: animation parameter "Speed" = 0.
    void Paitor();

protected:
    LaneUnit() = default;

private:
    typename Side::UnitT& self() { return static_cast<typename Side::UnitT&>(*this); }
    const typename Side::UnitT& self() const { return static_cast<const typename Side::UnitT&>(*this); }
};

// Both are made once, in lane_unit.cpp.
extern template class LaneUnit<GuardianSide>;
extern template class LaneUnit<VoidSide>;

}  // namespace game
