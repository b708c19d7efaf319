// lane_number.h: a side's damage number, written once for both (ShowDamage over a Void unit or the
// enemy castle, ShowDamage2 over a Guardian unit or the player's castle). It shows `damage`, drifts
// by its side's drift per second along its own axes and grows, turns invisible after 1 second of
// game time and is removed after 2. Depends on host/ and battle/lane/.
#pragma once

#include <cstdint>

#include "battle/lane/floating_text.h"
#include "battle/lane/lane_sides.h"
#include "host/behaviour.h"

namespace game {

template <class Side>
class LaneNumber : public host::Behaviour {
public:
    int32_t damage = 0;  // set on the template by whoever makes the copy
    // The drift per second along the number's own axes (the numbers' layout reads it too).
    static constexpr float kDriftX = Side::kDriftX, kDriftY = Side::kDriftY;

    void activate() override;
    void update() override;
    void look_ahead() const override { text_.prefetch(); }
    host::Routine ShowingDamage();

protected:
    LaneNumber() = default;

private:
    OwnText text_;
    NumberText number_;
};

// Both are made once, in lane_number.cpp.
extern template class LaneNumber<GuardianSide>;
extern template class LaneNumber<VoidSide>;

}  // namespace game
