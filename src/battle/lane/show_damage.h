// show_damage.h: the damage number over a Void unit or the enemy castle.
// It shows `damage`, drifts by (-0.5, 0.5) per second along its own axes and grows, turns
// invisible after 1 second of game time and is removed after 2.
#pragma once

#include "battle/lane/floating_text.h"
#include "host/behaviour.h"

namespace game {

class ShowDamage final : public host::Behaviour {
public:
    int32_t damage = 0;  // set on the template by whoever makes the copy
    // The drift per second along the number's own axes (the numbers' layout reads it too).
    static constexpr float kDriftX = -0.5f, kDriftY = 0.5f;

    void activate() override;
    void update() override;
    void look_ahead() const override { text_.prefetch(); }
    host::Routine ShowingDamage();

private:
    OwnText text_;
    NumberText number_;
};
HOST_FIELDS(ShowDamage, damage);

}  // namespace game
