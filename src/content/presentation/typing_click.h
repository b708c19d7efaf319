// typing_click.h: the typewriter's sound. While the watched label grows (a typewriter revealing a
// sentence), the sound source on this object plays a soft click, at most one every `interval`
// seconds of real time, so that a fast typewriter clicks instead of buzzing. Real time, like the
// typewriter: the battle dialogue types while the time scale is 0. Depends on host/ only.
#pragma once

#include <cstddef>

#include "host/behaviour.h"
#include "host/sound.h"
#include "host/widgets.h"

namespace content {

class TypingClick final : public host::Behaviour {
public:
    host::Ref<host::Text> label;
    host::SoundClip click;
    float interval = 0.07f;

    void activate() override;
    void update() override;

private:
    size_t length_ = 0;
    double last_click_ = -1e9;
};
HOST_FIELDS(TypingClick, label, click, interval);

}  // namespace content
