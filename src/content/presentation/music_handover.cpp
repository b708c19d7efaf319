// music_handover.cpp: a new play on the watched source is seen by its play count.
#include "content/presentation/music_handover.h"

namespace content {

void MusicHandover::activate() {
    seen_plays_ = watched->plays;
}

void MusicHandover::update() {
    const host::SoundSource& source = *watched;
    if (source.plays == seen_plays_) return;
    seen_plays_ = source.plays;
    if (!taken_ && source.last_clip == clip) {
        taken_ = true;
        start(TakeOver());
    }
}

host::Routine MusicHandover::TakeOver() {
    co_await host::wait_real(seconds);
    object().require<host::SoundSource>().play();
}

}  // namespace content

HOST_REGISTER(content::MusicHandover);
