// hp_slider.h: the health bar over a unit or castle. The owner writes `health` every frame; the
// bar shows it on its slider and removes itself once the hit points are gone.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class HpSlider final : public host::Behaviour {
public:
    host::Ref<host::Slider> Hpslider;  // the slider that draws the bar
    int32_t health = 0;                // hit points to show; the template starts it at its owner's hp

    void activate() override;
    void update() override;
    void look_ahead() const override { Hpslider.prefetch(); }
};
HOST_FIELDS(HpSlider, Hpslider, health);

}  // namespace game
