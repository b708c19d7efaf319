// sound.cpp: sound sources hand their clips to the platform's backend.
#include "host/sound.h"

#include "host/engine.h"
#include "host/scene.h"

namespace host {

const FieldOps kSoundClipField = kFieldOps<SoundClip>;

void SoundSource::play_once(const SoundClip& c) {
    // Counted before the empty check, so plays without a clip are counted and remembered too.
    ++plays;
    last_clip = c;
    if (c.empty()) return;
    // The last argument is `loop` in play(); here it is always false, and `playing` stays
    // untouched.
    object().scene().engine().audio().play(owner_id(), c.name, volume, false);
}

void SoundSource::play() {
    ++plays;
    last_clip = clip;
    playing = true;
    if (clip.empty()) return;
    object().scene().engine().audio().play(owner_id(), clip.name, volume, loop);
}

void SoundSource::stop() {
    playing = false;
    object().scene().engine().audio().stop(owner_id());
}

void SoundSource::set_volume(float v) {
    // Kept as well as passed on, so that the next play starts at this volume.
    volume = v;
    object().scene().engine().audio().set_volume(owner_id(), v);
}

}  // namespace host

HOST_REGISTER(host::SoundSource);
