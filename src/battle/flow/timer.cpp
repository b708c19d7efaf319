// timer.cpp: the countdown and its display. Seconds are rounded to the nearest whole number with
// halves going to the even neighbour, so 59.5 shows as a carried minute while 20.5 already warns.
#include "battle/flow/timer.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "battle/flow/pause_menu.h"
#include "host/game_api.h"

namespace game {

namespace {

// At least two digits, a negative value keeping its sign in front: 5 -> "05", -1 -> "-01".
std::string two_digits(int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}

// A whole number as an integer; a time far out of range (set from a script) saturates instead of
// overflowing.
int64_t whole(double v) {
    constexpr double limit = 1e15;
    if (std::isnan(v)) return 0;
    return static_cast<int64_t>(v < -limit ? -limit : (v > limit ? limit : v));
}

}  // namespace

void Timer::update() {
    MaxTime -= time().frame_time;
    UpdateLevelTimer(MaxTime);
}

void Timer::UpdateLevelTimer(float totalSeconds) {
    int64_t minutes = whole(std::floor(totalSeconds / 60.0f));
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    int64_t seconds = whole(std::nearbyint(std::fmod(totalSeconds, 60.0f)));
    if (seconds == 60) {
        seconds = 0;
        minutes += 1;
    }
    if (minutes <= 0 && seconds <= 20) {
        Emergency->set_active(true);
        object().require<host::SoundSource>().play_once(EmergencySound);
    }
    if (minutes <= 0 && seconds <= 0) {
        MaxTime = 0;
        minutes = 0;
        Emergency->set_active(false);
        object().require<host::SoundSource>().stop();
        Lose->set_active(true);
        // Once the player leaves the lost battle (its button runs before this step in the same
        // frame), the stop must not follow into the next scene: the loading scene waits on game
        // time and would never go on.
        if (!engine().scene_load_requested()) engine().set_time_scale(0);
        find("PauseButton").require<PauseMenu>().GameIsPause = true;
    }
    timer->text = two_digits(minutes) + "   " + two_digits(seconds);
}

}  // namespace game

HOST_REGISTER(game::Timer);
