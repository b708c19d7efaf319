// clock_face.h: the level timer as the player reads it, "02:20". The timer writes its label as its
// rule has it, minutes and seconds three spaces apart ("02   20"), and that label stays as written
// for whatever reads it; it is drawn clear, and this label beside it shows the same time with a
// colon between the fields. Created after the timer, so it shows the time of the same frame.
// Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class ClockFace final : public host::Behaviour {
public:
    host::Ref<host::Text> source;  // the timer's own label

    void activate() override { update(); }
    void update() override;
};
HOST_FIELDS(ClockFace, source);

// "02   20" -> "02:20": the timer's gap between the fields becomes a colon.
std::string clock_text(const std::string& timer_text);

}  // namespace content
