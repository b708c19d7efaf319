// castle_hp_text.h: a castle's hit points as a number beside its bar: the text of its own object
// follows the `health` the castle writes into its bar each frame, never below 0, and shows 0 once
// the bar is gone with its fallen castle. Depends on host/ and the bar's class only.
#pragma once

#include "battle/lane/hp_slider.h"
#include "host/behaviour.h"

namespace content {

class CastleHpText final : public host::Behaviour {
public:
    host::Ref<game::HpSlider> bar;

    void activate() override { update(); }
    void update() override;

private:
    int32_t shown_ = -1;
};
HOST_FIELDS(CastleHpText, bar);

}  // namespace content
