// music_handover.h: keeps the music going after a one-off play of it. When the watched source
// plays `clip` once (the battle dialogue starts the boss fight music that way when it ends), the
// looping sound source on this object starts the same music `seconds` of real time later, when
// that one play has run out, so the music carries on without a gap or a doubled start.
// Depends on host/ only.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/sound.h"

namespace content {

class MusicHandover final : public host::Behaviour {
public:
    host::Ref<host::SoundSource> watched;
    host::SoundClip clip;
    float seconds = 0;  // the clip's length

    void activate() override;
    void update() override;

private:
    host::Routine TakeOver();
    int32_t seen_plays_ = 0;
    bool taken_ = false;
};
HOST_FIELDS(MusicHandover, watched, clip, seconds);

}  // namespace content
