// timer.h: the level timer. Counts the battle's three minutes down on game time, shows minutes and
// seconds on a label, warns in the last 20 seconds and loses the battle at time-out.
// Depends on host/ and the battle's PauseMenu (found on "PauseButton").
#pragma once

#include "host/behaviour.h"
#include "host/sound.h"
#include "host/widgets.h"

namespace game {

class Timer final : public host::Behaviour {
public:
    float MaxTime = 180.0f;                 // seconds of game time left
    host::Ref<host::Text> timer;            // label showing the time left
    host::Ref<host::GameObject> Lose;       // defeat display, shown at time-out
    host::Ref<host::GameObject> Emergency;  // warning shown in the last 20 seconds
    host::SoundClip EmergencySound;         // warning sound, on the timer's own sound source
    bool IsEmergency = false;               // kept for the scene; the timer never reads it

    void update() override;
    void UpdateLevelTimer(float totalSeconds);
};
HOST_FIELDS(Timer, MaxTime, timer, Lose, Emergency, EmergencySound, IsEmergency);

}  // namespace game
