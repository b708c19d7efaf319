// audio.h: the host's audio backend on SDL2_mixer. Every play takes a free mixing channel, so
// clips overlap, except that a one-shot clip started again on the source that still plays it is
// not started twice; each channel remembers which source played it, so stop() and set_volume() reach
// only that source's clips. A clip is the sound `<name>.wav` of the assets (`.ogg` in the browser),
// found by the asset resolver, loaded on first use.
// If no audio device opens, open_audio() says so once and hands back a silent backend.
//
// The sound can be held (a window hidden, a page in the background, a browser that has not yet
// let the page start its sound): clips played once are then not kept for later, and those under
// way end, since a sound from the past heard on return is only noise (a battle held for 15 s
// came back as a hundred clips at once); loops, the music, wait and go on when the sound returns.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/assets.h"
#include "host/sound.h"

namespace host {
class Log;
}

namespace platform_sdl {

class MixerAudio final : public host::AudioBackend {
public:
    // Opens the device; false (with the reason in `error`) when it cannot.
    bool open(std::string& error);
    MixerAudio(host::Log& log, host::Assets assets);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void play(host::ObjectId source, const std::string& clip, float volume, bool loop) override;
    void stop(host::ObjectId source) override;
    void set_volume(host::ObjectId source, float volume) override;
    void set_master_volume(float volume) override;

    // Decodes one more of the folder's clips before it is first played (a page decodes its clips
    // while it still shows its loading bar: a music clip takes a frame's worth several times over,
    // and decoded at its first play it stopped the game for that long). False once every clip
    // is decoded, or when the device is not open.
    bool preload_next();

    // Holds the sound, or lets it go on (see the top of this file).
    void set_held(bool held);
    bool held() const { return held_; }
    int channels_playing() const;

    // How long of the clip has been mixed into the output so far, in seconds (what the speakers
    // were handed of it, not what was asked for).
    double seconds_mixed(const std::string& clip) const;

private:
    Mix_Chunk* chunk(const std::string& clip);
    void apply_volume(int channel);

    host::Log& log_;
    host::Assets assets_;
    bool open_ = false;
    float master_ = 1;
    struct Channel {
        host::ObjectId source;
        float volume = 1;
        bool loop = false;
    };
    std::vector<Channel> channels_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable (reported once)
    std::vector<std::string> to_preload_;       // the folder's clips, listed at the first preload
    bool listed_ = false;
    bool held_ = false;
    double bytes_per_second_ = 0;
    // Bytes of each clip mixed, added to on the audio thread (the map only grows, on this one).
    std::map<std::string, std::unique_ptr<std::atomic<int64_t>>> mixed_;
};

// The mixer if the device opens, else a silent backend (and one log line saying why).
std::unique_ptr<host::AudioBackend> open_audio(host::Log& log, const host::Assets& assets);

}  // namespace platform_sdl
