// show_damage2.cpp: one drift per frame and one timer per number. Showing the number again every frame
// and drifting every frame gives the same course as a new timed run every frame would: each frame
// moves once, and only the first run's fade and removal are ever seen.
#include "battle/lane/show_damage2.h"

#include <string>

#include "battle/lane/floating_text.h"
#include "host/clock.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace game {

void ShowDamage2::activate() {
    number_.show(text_.of(object()).text, damage);
    // The timer starts in the frame of activation, which is also the frame of the first
    // per-frame step, so its second and its two seconds count from the first frame.
    start(ShowingDamagevoid());
}

void ShowDamage2::update() {
    number_.show(text_.of(object()).text, damage);
    drift_and_grow(object(), kDriftX, kDriftY, time().frame_time);
}

host::Routine ShowDamage2::ShowingDamagevoid() {
    co_await host::wait_game(kFloatSeen);
    fade_out(object());
    scene().remove(object(), 1.0);
}

}  // namespace game

HOST_REGISTER(game::ShowDamage2);
