// audio.h: the host's audio backend on SDL2_mixer. Every play takes a free mixing channel, so
// clips overlap, except that a one-shot clip started again on the source that still plays it is
// not started twice; each channel remembers which source played it, so stop() and set_volume() reach
// only that source's clips. Clips are `<name>.wav` files in the sounds folder, loaded on first use.
// If no audio device opens, open_audio() says so once and hands back a silent backend.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/sound.h"

namespace host {
class Log;
}

namespace platform_sdl {

class MixerAudio final : public host::AudioBackend {
public:
    // Opens the device; false (with the reason in `error`) when it cannot.
    bool open(std::string& error);
    MixerAudio(host::Log& log, std::string sounds_dir);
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

    // Holds every channel while the app is in the background.
    void pause_all(bool paused);
    int channels_playing() const;

private:
    Mix_Chunk* chunk(const std::string& clip);
    void apply_volume(int channel);

    host::Log& log_;
    std::string dir_;
    bool open_ = false;
    float master_ = 1;
    struct Channel {
        host::ObjectId source;
        float volume = 1;
    };
    std::vector<Channel> channels_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable (reported once)
    std::vector<std::string> to_preload_;       // the folder's clips, listed at the first preload
    bool listed_ = false;
};

// The mixer if the device opens, else a silent backend (and one log line saying why).
std::unique_ptr<host::AudioBackend> open_audio(host::Log& log, const std::string& sounds_dir);

}  // namespace platform_sdl
