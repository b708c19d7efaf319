// audio.cpp: channels, clips and volumes on SDL2_mixer.
#include "platform/sdl/audio.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "host/log.h"

namespace platform_sdl {

namespace {
constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;

// A channel's effect that adds up what of its clip the mixer takes (on the audio thread).
void count_mixed(int, void*, int bytes, void* counter) {
    static_cast<std::atomic<int64_t>*>(counter)->fetch_add(bytes, std::memory_order_relaxed);
}
}  // namespace

MixerAudio::MixerAudio(host::Log& log, host::Assets assets) : log_(log), assets_(std::move(assets)) {}

bool MixerAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    channels_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), Channel{});
    int rate = 0, outputs = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &outputs))
        bytes_per_second_ = static_cast<double>(rate) * outputs * (SDL_AUDIO_BITSIZE(format) / 8);
    return true;
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
#ifdef __EMSCRIPTEN__
// The browser build packs its clips as Ogg Vorbis, a tenth of the download.
constexpr const char* kClipExtension = ".ogg";
#else
constexpr const char* kClipExtension = ".wav";
#endif
}  // namespace

bool MixerAudio::preload_next() {
    if (!open_) return false;
    if (!listed_) {
        listed_ = true;
        const std::string_view extension = kClipExtension;
        // Sorted by the resolver: the same order on every run.
        for (const std::string& file : assets_.list(host::AssetKind::sound))
            if (file.size() > extension.size() && file.ends_with(extension))
                to_preload_.push_back(file.substr(0, file.size() - extension.size()));
    }
    while (!to_preload_.empty()) {
        std::string clip = std::move(to_preload_.back());
        to_preload_.pop_back();
        if (chunks_.count(clip)) continue;
        chunk(clip);
        return true;
    }
    return false;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    // Read by the resolver (a plain file only, with a bound), then decoded from memory: a FIFO at
    // a clip's name would hold the game for ever.
    std::string bytes;
    const host::AssetFile file = assets_.read(host::AssetKind::sound, clip + kClipExtension, bytes);
    const std::string& path = file.path;
    if (file.status == host::FileRead::missing)
        log_.warn_once("sound:" + clip,
                       "sound clip \"" + clip + "\": " + path + " not found: it stays silent");
    else if (file.status == host::FileRead::refused)
        log_.warn_once("sound:" + clip, "sound clip \"" + clip + "\": " + path + " cannot be read (" +
                                            file.why + "): it stays silent");
    else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
             !rw || !(c = Mix_LoadWAV_RW(rw, 1)))
        log_.warn_once("sound:" + clip, "sound clip \"" + clip + "\": " + path + " cannot be read (" +
                                            Mix_GetError() + "): it stays silent");
    chunks_[clip] = c;
    return c;
}

void MixerAudio::apply_volume(int ch) {
    float v = std::clamp(channels_[ch].volume, 0.0f, 1.0f) * std::clamp(master_, 0.0f, 1.0f);
    Mix_Volume(ch, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

void MixerAudio::play(host::ObjectId source, const std::string& clip, float volume, bool loop) {
    if (!open_ || clip.empty()) return;
    // Held: a clip played once would only sound when it no longer belongs (see audio.h).
    if (held_ && !loop) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    // A one-shot clip started again on the source that still plays it adds no voice: the battle's
    // last-seconds warning is started anew every frame, and each start stacking a voice made it
    // some 17 dB louder than one play within five seconds and used up the channels. The clip plays
    // on to its end at its own loudness; the next start after that plays it again.
    if (!loop)
        for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
            if (channels_[i].source == source && Mix_Playing(i) && Mix_GetChunk(i) == c) return;
    int ch = -1;
    for (int attempt = 0; attempt < 2 && ch < 0; ++attempt) {
        for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
            if (!Mix_Playing(i) && !Mix_Paused(i)) {
                ch = i;
                break;
            }
        if (ch < 0 && channels_.size() < kMaxChannels)
            channels_.resize(
                static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2)));
    }
    if (ch < 0) {
        log_.warn_once("sound:channels", "more than " + std::to_string(channels_.size()) +
                                             " sounds at once: the extra ones are dropped");
        return;
    }
    channels_[ch] = {source, volume, loop};
    apply_volume(ch);  // before playing, so the clip never starts at the channel's old volume
    auto& mixed = mixed_[clip];
    if (!mixed) mixed = std::make_unique<std::atomic<int64_t>>(0);
    // Counted from its first sample: the free channel has no effects left (the mixer removes them
    // when a clip ends or is halted), and this one goes with the clip in turn.
    Mix_RegisterEffect(ch, count_mixed, nullptr, mixed.get());
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        Mix_UnregisterAllEffects(ch);
        log_.warn_once("sound:play", std::string("cannot play a sound: ") + Mix_GetError());
        return;
    }
    if (held_) Mix_Pause(ch);
}

void MixerAudio::stop(host::ObjectId source) {
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[i].source == source && Mix_Playing(i)) Mix_HaltChannel(i);
}

void MixerAudio::set_volume(host::ObjectId source, float volume) {
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[i].source == source && Mix_Playing(i)) {
            channels_[i].volume = volume;
            apply_volume(i);
        }
}

void MixerAudio::set_master_volume(float volume) {
    master_ = volume;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) apply_volume(i);
}

void MixerAudio::set_held(bool held) {
    if (held == held_) return;
    held_ = held;
    if (!open_) return;
    if (!held) {
        Mix_Resume(-1);
        return;
    }
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (!channels_[i].loop && Mix_Playing(i)) Mix_HaltChannel(i);
    Mix_Pause(-1);
}

double MixerAudio::seconds_mixed(const std::string& clip) const {
    auto it = mixed_.find(clip);
    if (it == mixed_.end() || bytes_per_second_ <= 0) return 0;
    return static_cast<double>(it->second->load(std::memory_order_relaxed)) / bytes_per_second_;
}

int MixerAudio::channels_playing() const {
    return open_ ? Mix_Playing(-1) : 0;
}

std::unique_ptr<host::AudioBackend> open_audio(host::Log& log, const host::Assets& assets) {
    auto mixer = std::make_unique<MixerAudio>(log, assets);
    std::string error;
    if (mixer->open(error)) return mixer;
    log.warn_once("audio:open", "no audio device (" + error + "): the game runs silent");
    return std::make_unique<host::SilentAudio>();
}

}  // namespace platform_sdl
