// sound.h: sound clips, sound sources and the audio backend the platform supplies.
#pragma once

#include <string>

#include "host/object.h"

namespace host {

// A sound clip, by name in the sound catalogue. Empty means none.
struct SoundClip {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

template <>
struct FieldTraits<SoundClip> {
    static std::string print(const SoundClip& c) { return c.empty() ? "null" : c.name; }
    static bool parse(std::string_view s, SoundClip& c, const ParseContext&) {
        c.name = s == "null" ? "" : std::string(s);
        return true;
    }
    static bool equal(const SoundClip& a, const SoundClip& b) { return a == b; }
    static std::string json(const SoundClip& c) { return c.empty() ? "null" : quote_text(c.name); }
};
HOST_FIELD_TYPE(SoundClip, kSoundClipField);

// What the platform plays. Channels are the sources' object ids, so that stop() on one source
// silences only its own clips.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(ObjectId source, const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(ObjectId source) = 0;
    virtual void set_volume(ObjectId source, float volume) = 0;
    // The master volume, 0 to 1.
    virtual void set_master_volume(float volume) = 0;
};

class SilentAudio final : public AudioBackend {
public:
    void play(ObjectId, const std::string&, float, bool) override {}
    void stop(ObjectId) override {}
    void set_volume(ObjectId, float) override {}
    void set_master_volume(float) override {}
};

// A sound source on an object. Clips played once overlap, except that a clip started again while
// it still plays on this same source adds no second voice; stop() ends all of this source's clips.
class SoundSource final : public Component {
public:
    float volume = 1;
    SoundClip clip;  // the source's own clip, for play() and play_on_awake
    bool loop = false;
    bool play_on_awake = false;
    // What the source has done, for tests and scripts.
    int32_t plays = 0;
    SoundClip last_clip;
    bool playing = false;

    void play_once(const SoundClip& c);
    void play();  // the source's own clip, looping if `loop`
    void stop();
    void set_volume(float v);
};
HOST_FIELDS(SoundSource, volume, clip, loop, play_on_awake, plays, last_clip, playing);

}  // namespace host
