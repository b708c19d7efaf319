// hp_slider.cpp: the bar takes its maximum once, at activation, and begins full.
#include "battle/lane/hp_slider.h"

#include "host/scene.h"

namespace game {

void HpSlider::activate() {
    host::Slider& bar = Hpslider.get();
    bar.max = static_cast<float>(health);
    bar.set_value(bar.max);
}

void HpSlider::update() {
    Hpslider->set_value(static_cast<float>(health));
    if (health <= 0) scene().remove(object());
}

}  // namespace game

HOST_REGISTER(game::HpSlider);
