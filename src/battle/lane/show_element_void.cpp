// show_element_void.cpp: one drift per frame and one timer per marker, the same course as a new timed run
// every frame would give: each frame moves once, and only the first run's fade and removal show.
#include "battle/lane/show_element_void.h"

#include "battle/lane/floating_text.h"
#include "host/clock.h"
#include "host/scene.h"

namespace game {

// The timer starts in the frame of activation, which is also the frame of the first per-frame
// step, so its second and its two seconds count from the first frame.
void ShowElementVoid::activate() {
    start(ShowingDamage());
}

void ShowElementVoid::update() {
    drift_and_grow(object(), -0.5f, 0.5f, time().frame_time);
}

host::Routine ShowElementVoid::ShowingDamage() {
    co_await host::wait_game(kFloatSeen);
    fade_out(object());
    scene().remove(object(), 1.0);
}

}  // namespace game

HOST_REGISTER(game::ShowElementVoid);
