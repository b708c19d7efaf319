// Tests of the mixer backend on SDL's dummy audio driver: overlapping plays, a one-shot started again
// on its own source adding no voice, stop per source, loops, missing clips, holding the sound, and
// running silent when no device opens.
#include "platform/sdl/audio.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "battle/flow/pause_menu.h"
#include "battle/flow/timer.h"
#include "host/engine.h"
#include "host/log.h"
#include "sdl_test_kit.h"

namespace {

using platform_sdl::MixerAudio;

// A mono 16-bit WAV of a sine tone.
std::string tone_wav(double seconds) {
    const int rate = 22050;
    // The fraction is cut off: 0.05 s at 22050 samples a second is 1102.5, so 1102 samples, or
    // 2204 bytes of data.
    const int n = static_cast<int>(rate * seconds);
    std::string data;
    for (int i = 0; i < n; ++i) {
        // A peak of 8000 stays well inside the 16-bit range of 32767, so the cast cannot overflow.
        auto s = static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
        // WAV samples are little-endian, so the low byte goes first whatever the byte order of the
        // machine.
        data += static_cast<char>(s & 0xFF);
        data += static_cast<char>((s >> 8) & 0xFF);
    }
    // Header numbers are little-endian too; each char(...) keeps the lowest eight bits of the
    // shifted value.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk's header make 36, plus the samples. For 2204 bytes of data that is 2240. The
    // byte rate is rate * 2, one channel of two bytes.
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) +
           data;
}

struct AudioTest : ::testing::Test {
    sdl_kit::TempDir sounds{"sounds"};
    host::Log log;
    std::unique_ptr<MixerAudio> mixer;
    host::ObjectId a{1, 0, 1}, b{2, 0, 1};

    void SetUp() override {
        // The mixer's own behaviour is under test, not the machine's sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        sounds.write("Hit.wav", tone_wav(0.05));
        sounds.write("Long Theme.wav", tone_wav(5));
        sounds.write("Long Rain.wav", tone_wav(5));
        sounds.write("Bad.wav", "RIFF nonsense");
        mixer = std::make_unique<MixerAudio>(log, host::Assets("", sounds.path.string()));
        std::string error;
        if (!mixer->open(error)) GTEST_SKIP() << "no audio device even on the dummy driver: " << error;
    }
};

TEST_F(AudioTest, PlaysOverlapAndStopSilencesOnlyItsOwnSource) {
    mixer->play(a, "Long Theme", 1, false);
    mixer->play(a, "Long Rain", 0.5f, false);
    mixer->play(b, "Long Theme", 1, false);
    EXPECT_EQ(mixer->channels_playing(), 3);
    mixer->stop(a);
    EXPECT_EQ(mixer->channels_playing(), 1);
    mixer->stop(b);
    EXPECT_EQ(mixer->channels_playing(), 0);
}

TEST_F(AudioTest, MoreClipsThanChannelsStillPlay) {
    for (uint32_t i = 0; i < 40; ++i) mixer->play(host::ObjectId{10 + i, 0, 1}, "Long Theme", 0.1f, false);
    EXPECT_EQ(mixer->channels_playing(), 40);
    EXPECT_TRUE(log.warnings().empty());
}

// Started again while it still plays on the same source, a one-shot clip keeps its one voice; on
// another source, or once it has ended, it plays again.
TEST_F(AudioTest, AOneShotStartedAgainOnItsOwnSourceWhileItPlaysAddsNoVoice) {
    for (int i = 0; i < 150; ++i) mixer->play(a, "Long Theme", 1, false);
    EXPECT_EQ(mixer->channels_playing(), 1);
    mixer->play(b, "Long Theme", 1, false);
    EXPECT_EQ(mixer->channels_playing(), 2);
    mixer->stop(a);
    mixer->stop(b);
    mixer->play(b, "Hit", 1, false);
    mixer->play(b, "Hit", 1, false);
    EXPECT_EQ(mixer->channels_playing(), 1);
    for (int i = 0; i < 100 && mixer->channels_playing() > 0; ++i) SDL_Delay(20);
    ASSERT_EQ(mixer->channels_playing(), 0);
    mixer->play(b, "Hit", 1, false);
    EXPECT_EQ(mixer->channels_playing(), 1) << "ended, it plays again";
    EXPECT_TRUE(log.warnings().empty());
}

// The level timer starts its warning anew on every frame of the last 20 seconds; five seconds of
// it (300 starts) leave one voice of the warning, not 300 stacked ones.
TEST_F(AudioTest, TheLastSecondsWarningStartedEveryFrameSoundsAsOneVoice) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    engine.set_audio(mixer.get());
    engine.set_time_scale(1);
    host::Scene& scene = engine.replace_scene("Battle");
    host::GameObject& label = scene.create("TimerLabel");
    label.add<host::Widget>();
    label.add<host::Text>();
    host::GameObject& lose = scene.create("Lose");
    lose.set_active(false);
    host::GameObject& emergency = scene.create("Emergency");
    emergency.set_active(false);
    scene.create("PauseButton").add<game::PauseMenu>();
    host::GameObject& holder = scene.create("Timer");
    holder.add<host::SoundSource>();
    auto& timer = holder.add<game::Timer>();
    timer.timer = label;
    timer.Lose = lose;
    timer.Emergency = emergency;
    timer.EmergencySound = host::SoundClip{"Long Theme"};
    timer.MaxTime = 15;
    for (int frame = 0; frame < 300; ++frame) engine.step();
    EXPECT_EQ(holder.get<host::SoundSource>()->plays, 300) << "the warning is still started every frame";
    EXPECT_TRUE(emergency.active());
    EXPECT_EQ(mixer->channels_playing(), 1);
    engine.set_audio(nullptr);
}

TEST_F(AudioTest, ALoopKeepsPlayingAfterAOneShotHasEnded) {
    mixer->play(a, "Hit", 1, true);
    mixer->play(b, "Hit", 1, false);
    EXPECT_EQ(mixer->channels_playing(), 2);
    // Waits for the 0.05 s clip to end, polling every 20 ms and giving up after 100 tries, about 2
    // seconds. Both sources play the same clip, so looping has to belong to the play and not to
    // the clip.
    for (int i = 0; i < 100 && mixer->channels_playing() > 1; ++i) SDL_Delay(20);
    EXPECT_EQ(mixer->channels_playing(), 1);
    mixer->stop(a);
    EXPECT_EQ(mixer->channels_playing(), 0);
}

TEST_F(AudioTest, AMissingOrUnreadableClipIsReportedOnceAndStaysSilent) {
    // A FIFO at a clip's name is refused without waiting for a writer that never comes.
    ASSERT_EQ(::mkfifo((sounds.path / "Pipe.wav").c_str(), 0644), 0);
    // A clip's name (a scene's, or a script's value) never leads out of the sound folder, even
    // where it would come back in to a good clip.
    const std::string round_about = "x/../../" + sounds.path.filename().string() + "/Hit";
    for (int i = 0; i < 3; ++i) {
        mixer->play(a, "Nowhere", 1, false);
        mixer->play(a, "Bad", 1, false);
        mixer->play(a, "Pipe", 1, false);
        mixer->play(a, round_about, 1, false);
    }
    EXPECT_EQ(mixer->channels_playing(), 0);
    ASSERT_EQ(log.warnings().size(), 4u);
    EXPECT_NE(log.warnings()[3].find("Hit.wav cannot be read (its name leads out of its folder)"),
              std::string::npos)
        << log.warnings()[3];
    EXPECT_NE(log.warnings()[0].find("Nowhere.wav not found"), std::string::npos) << log.warnings()[0];
    EXPECT_NE(log.warnings()[1].find("Bad.wav"), std::string::npos) << log.warnings()[1];
    EXPECT_NE(log.warnings()[2].find("Pipe.wav cannot be read (it is not a plain file)"), std::string::npos)
        << log.warnings()[2];
    std::filesystem::remove(sounds.path / "Pipe.wav");
}

// Decoded ahead, one clip a call (a page does it while its loading bar shows): each clip of the
// folder once, files of other kinds left alone, a bad one reported then and not again at its play.
TEST_F(AudioTest, PreloadingDecodesEachClipOfTheFolderOnceAndThenSaysItIsDone) {
    sounds.write("notes.txt", "not a clip");
    // Decoded already: not again. A long clip, so that it still plays at the end however slowly the
    // machine runs the preloading (a short one may have ended by then).
    mixer->play(a, "Long Rain", 1, false);
    int calls = 0;
    while (mixer->preload_next() && calls < 10) ++calls;
    EXPECT_EQ(calls, 3) << "Long Theme, Hit and Bad";
    EXPECT_FALSE(mixer->preload_next());
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("Bad.wav"), std::string::npos) << log.warnings()[0];
    mixer->play(a, "Bad", 1, false);
    mixer->play(b, "Long Theme", 1, false);
    EXPECT_EQ(log.warnings().size(), 1u);
    EXPECT_EQ(mixer->channels_playing(), 2);
}

// Waits (up to two seconds) until the mixer has taken at least `seconds` of the clip.
bool mixed_at_least(const MixerAudio& mixer, const std::string& clip, double seconds) {
    for (int i = 0; i < 100 && mixer.seconds_mixed(clip) < seconds; ++i) SDL_Delay(20);
    return mixer.seconds_mixed(clip) >= seconds;
}

TEST_F(AudioTest, TheMixerCountsWhatOfAClipReachedTheOutput) {
    EXPECT_EQ(mixer->seconds_mixed("Long Theme"), 0);
    mixer->play(a, "Long Theme", 1, false);
    ASSERT_TRUE(mixed_at_least(*mixer, "Long Theme", 0.1));
    mixer->stop(a);
    const double stopped = mixer->seconds_mixed("Long Theme");
    SDL_Delay(200);
    EXPECT_EQ(mixer->seconds_mixed("Long Theme"), stopped) << "nothing more after the stop";
    EXPECT_LT(stopped, 2.0);
}

// Held (a hidden window, a page not yet allowed its sound): a clip played once then never sounds,
// neither then nor when the sound returns; a loop started then waits and plays on return.
TEST_F(AudioTest, WhileHeldOneShotsAreDroppedAndLoopsWaitForTheReturn) {
    mixer->set_held(true);
    for (int i = 0; i < 200; ++i) mixer->play(a, "Hit", 1, false);
    mixer->play(b, "Long Theme", 1, true);
    EXPECT_EQ(mixer->channels_playing(), 1) << "only the loop holds a channel";
    SDL_Delay(150);
    EXPECT_EQ(mixer->seconds_mixed("Long Theme"), 0) << "the loop waits while held";
    mixer->set_held(false);
    EXPECT_TRUE(mixed_at_least(*mixer, "Long Theme", 0.1));
    EXPECT_EQ(mixer->seconds_mixed("Hit"), 0);
    EXPECT_TRUE(log.warnings().empty()) << log.warnings()[0];
}

// Holding ends the clips played once that were under way, and only those: on return the music
// goes on where it was, and nothing of the past comes back.
TEST_F(AudioTest, HoldingEndsTheOneShotsUnderWayAndKeepsTheLoops) {
    sounds.write("Voice.wav", tone_wav(4));
    mixer->play(a, "Voice", 1, false);
    mixer->play(b, "Long Theme", 1, true);
    ASSERT_TRUE(mixed_at_least(*mixer, "Voice", 0.05));
    mixer->set_held(true);
    const double voice = mixer->seconds_mixed("Voice"), theme = mixer->seconds_mixed("Long Theme");
    EXPECT_EQ(mixer->channels_playing(), 1);
    mixer->set_held(false);
    EXPECT_TRUE(mixed_at_least(*mixer, "Long Theme", theme + 0.1));
    EXPECT_EQ(mixer->seconds_mixed("Voice"), voice);
    // Back to normal: a clip played once sounds again.
    mixer->play(a, "Voice", 1, false);
    EXPECT_TRUE(mixed_at_least(*mixer, "Voice", voice + 0.05));
}

TEST(AudioDevice, PreloadingWithoutAnOpenDeviceHasNothingToDo) {
    host::Log log;
    MixerAudio closed(log, host::Assets("/nonexistent", "/nonexistent"));
    EXPECT_FALSE(closed.preload_next());
    EXPECT_TRUE(log.warnings().empty());
}

TEST(AudioDevice, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    host::Log log;
    auto audio = platform_sdl::open_audio(log, host::Assets("/nonexistent", "/nonexistent"));
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(dynamic_cast<MixerAudio*>(audio.get()), nullptr);
    audio->play({1, 0, 1}, "Hit", 1, false);  // harmless
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("silent"), std::string::npos);
}

}  // namespace
