// gen_sounds.cpp: synthesises the game's sound clips as WAV files (16-bit mono, 44.1 kHz).
//
//   gen_sounds OUTPUT_DIR
//
// Every clip is built from simple oscillators, noise and envelopes, then scaled to a fixed peak
// well below full scale, so that several clips playing at once stay clear of clipping. The noise
// comes from a seeded generator: the same build writes the same bytes on every run. The music
// clips loop seamlessly: notes that ring past the end of the loop wrap around to its start.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Square, Pulse25, Saw };

double osc(Wave w, double phase) {  // phase in cycles
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * kPi * p);
        case Wave::Triangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square:
            return p < 0.5 ? 1 : -1;
        case Wave::Pulse25:
            return p < 0.25 ? 1 : -1.0 / 3;  // zero mean: no offset between notes
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

double midi_hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A small deterministic noise source (xorshift).
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ / 4294967295.0) * 2 - 1;
    }

private:
    uint32_t s_;
};

// Attack, decay to the sustain level while held, then a linear release.
struct Env {
    double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.1;
    double held_level(double t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1 - (1 - sustain) * (t - attack) / decay;
        return sustain;
    }
    // Level at time t of a note held for `hold` seconds.
    double at(double t, double hold) const {
        if (t < 0) return 0;
        if (t <= hold) return held_level(t);
        double r = (t - hold) / release;
        return r >= 1 ? 0 : held_level(hold) * (1 - r);
    }
    double length(double hold) const { return hold + release; }
};

class Clip {
public:
    Clip(double seconds, bool loop) : data_(static_cast<size_t>(seconds * kRate + 0.5), 0.0), loop_(loop) {}

    void add(long index, double v) {
        long n = static_cast<long>(data_.size());
        if (loop_) {
            index %= n;
            if (index < 0) index += n;
        } else if (index < 0 || index >= n) {
            return;
        }
        data_[static_cast<size_t>(index)] += v;
    }

    // A tone gliding from f0 to f1 (exponentially) over `hold` seconds, shaped by `env`.
    void tone(double start, double hold, double f0, double f1, Wave w, double amp, const Env& env,
              double vibrato_hz = 0, double vibrato_depth = 0) {
        long first = static_cast<long>(start * kRate);
        long count = static_cast<long>(env.length(hold) * kRate);
        double phase = 0;
        for (long i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / kRate;
            double k = hold > 0 ? std::min(t / hold, 1.0) : 1.0;
            double f = f0 * std::pow(f1 / f0, k);
            if (vibrato_depth > 0) f *= 1 + vibrato_depth * std::sin(2 * kPi * vibrato_hz * t);
            phase += f / kRate;
            add(first + i, amp * env.at(t, hold) * osc(w, phase));
        }
    }

    void note(double start, double hold, double midi, Wave w, double amp, const Env& env) {
        double f = midi_hz(midi);
        tone(start, hold, f, f, w, amp, env);
    }

    // Noise through a one-pole filter whose corner moves from cutoff0 to cutoff1 Hz over `hold`
    // (low-pass, or high-pass when asked; cutoff0 = 0 leaves the noise unfiltered).
    void noise(double start, double hold, double amp, const Env& env, uint32_t seed, double cutoff0 = 0,
               double cutoff1 = 0, bool highpass = false) {
        Noise n(seed);
        long first = static_cast<long>(start * kRate);
        long count = static_cast<long>(env.length(hold) * kRate);
        double low = 0;
        for (long i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / kRate;
            double x = n.next();
            double y = x;
            if (cutoff0 > 0) {
                double k = hold > 0 ? std::min(t / hold, 1.0) : 1.0;
                double fc = cutoff0 + (cutoff1 - cutoff0) * k;
                double a = 1 - std::exp(-2 * kPi * fc / kRate);
                low += a * (x - low);
                y = highpass ? x - low : low;
            }
            add(first + i, amp * env.at(t, hold) * y);
        }
    }

    // Scales the clip so that its loudest sample is `peak` (a fraction of full scale).
    void normalise(double peak) {
        double top = 0;
        for (double v : data_) top = std::max(top, std::fabs(v));
        if (top <= 0) return;
        for (double& v : data_) v *= peak / top;
    }

    // Short fades at both ends so one-shot clips start and stop without a click.
    void fade_ends(double seconds) {
        size_t n = std::min(data_.size() / 2, static_cast<size_t>(seconds * kRate));
        for (size_t i = 0; i < n; ++i) {
            double g = static_cast<double>(i) / static_cast<double>(n);
            data_[i] *= g;
            data_[data_.size() - 1 - i] *= g;
        }
    }

    bool write(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        if (!out) return false;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        auto u16 = [&](uint16_t v) {
            out.put(static_cast<char>(v & 0xFF));
            out.put(static_cast<char>(v >> 8));
        };
        uint32_t bytes = static_cast<uint32_t>(data_.size() * 2);
        out.write("RIFF", 4);
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(kRate);
        u32(kRate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(bytes);
        for (double v : data_) {
            double c = std::clamp(v, -1.0, 1.0);
            u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767))));
        }
        return static_cast<bool>(out);
    }

private:
    std::vector<double> data_;
    bool loop_;
};

// Peak levels: effects sit around -9 dBFS, interface ticks and music lower.
constexpr double kPeakEffect = 0.35;
constexpr double kPeakSoft = 0.22;
constexpr double kPeakMusic = 0.28;

const Env kPerc{0.001, 0.05, 0.0, 0.01};

Clip hit_guardian() {  // a bright metallic strike
    Clip c(0.3, false);
    c.noise(0, 0.04, 0.8, Env{0.001, 0.04, 0.0, 0.01}, 11, 6000, 2000);
    c.tone(0, 0.02, 1320, 1180, Wave::Sine, 0.5, Env{0.001, 0.25, 0.0, 0.02});
    c.tone(0, 0.02, 1980, 1900, Wave::Sine, 0.25, Env{0.001, 0.18, 0.0, 0.02});
    c.tone(0, 0.05, 300, 160, Wave::Triangle, 0.5, Env{0.001, 0.08, 0.0, 0.02});
    c.normalise(kPeakEffect);
    c.fade_ends(0.002);
    return c;
}

Clip hit_void() {  // a dark slashing thud
    Clip c(0.35, false);
    c.noise(0, 0.12, 0.9, Env{0.002, 0.15, 0.0, 0.05}, 23, 2500, 400);
    c.tone(0, 0.15, 220, 90, Wave::Square, 0.3, Env{0.002, 0.18, 0.0, 0.04});
    c.tone(0, 0.1, 120, 60, Wave::Sine, 0.6, Env{0.001, 0.2, 0.0, 0.04});
    c.normalise(kPeakEffect);
    c.fade_ends(0.002);
    return c;
}

Clip summon() {  // a rising golden chime: C major arpeggio with a sparkle
    Clip c(1.0, false);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        c.note(i * 0.07, 0.1, notes[i], Wave::Triangle, 0.5, Env{0.003, 0.1, 0.4, 0.5});
        c.note(i * 0.07, 0.1, notes[i] + 12, Wave::Sine, 0.2, Env{0.003, 0.1, 0.3, 0.4});
    }
    c.noise(0.1, 0.4, 0.12, Env{0.2, 0.1, 0.6, 0.3}, 31, 9000, 9000, true);
    c.normalise(kPeakEffect);
    c.fade_ends(0.003);
    return c;
}

Clip dark_aura() {  // a low swirling rumble that sinks
    Clip c(1.3, false);
    c.tone(0, 0.9, 110, 55, Wave::Saw, 0.35, Env{0.2, 0.3, 0.7, 0.35}, 6, 0.03);
    c.tone(0, 0.9, 116.5, 58, Wave::Saw, 0.3, Env{0.2, 0.3, 0.7, 0.35}, 5, 0.03);
    c.noise(0, 0.9, 0.6, Env{0.3, 0.2, 0.8, 0.35}, 41, 1200, 200);
    c.normalise(kPeakEffect);
    c.fade_ends(0.004);
    return c;
}

Clip spawn_void() {  // a growl
    Clip c(0.7, false);
    c.tone(0, 0.45, 95, 70, Wave::Saw, 0.5, Env{0.04, 0.1, 0.8, 0.2}, 18, 0.06);
    c.tone(0, 0.45, 142, 104, Wave::Square, 0.2, Env{0.04, 0.1, 0.7, 0.2}, 18, 0.06);
    c.noise(0, 0.45, 0.35, Env{0.04, 0.1, 0.6, 0.2}, 53, 900, 500);
    c.normalise(kPeakEffect);
    c.fade_ends(0.004);
    return c;
}

Clip gift_burst() {  // an explosion with a deep boom
    Clip c(1.2, false);
    c.noise(0, 0.05, 1.0, Env{0.001, 0.9, 0.0, 0.1}, 61, 5000, 300);
    c.tone(0, 0.3, 90, 38, Wave::Sine, 0.9, Env{0.002, 0.6, 0.0, 0.1});
    c.noise(0.05, 0.4, 0.3, Env{0.05, 0.4, 0.0, 0.2}, 67, 800, 150);
    c.normalise(kPeakEffect);
    c.fade_ends(0.004);
    return c;
}

Clip gift_heal() {  // a shimmering major pentatonic run upward
    Clip c(1.2, false);
    const double notes[] = {67, 69, 72, 74, 76, 79, 81, 84};
    for (int i = 0; i < 8; ++i) {
        c.note(i * 0.06, 0.08, notes[i], Wave::Sine, 0.5, Env{0.004, 0.1, 0.5, 0.45});
        c.note(i * 0.06 + 0.01, 0.08, notes[i] + 19, Wave::Sine, 0.12, Env{0.004, 0.1, 0.3, 0.3});
    }
    c.noise(0.05, 0.6, 0.08, Env{0.2, 0.1, 0.5, 0.3}, 71, 8000, 8000, true);
    c.normalise(kPeakEffect);
    c.fade_ends(0.003);
    return c;
}

Clip castle_hit() {  // a heavy thump with rubble
    Clip c(0.6, false);
    c.tone(0, 0.1, 80, 40, Wave::Sine, 1.0, Env{0.001, 0.4, 0.0, 0.05});
    c.noise(0, 0.05, 0.6, Env{0.001, 0.25, 0.0, 0.05}, 83, 1800, 300);
    c.noise(0.08, 0.15, 0.25, Env{0.01, 0.2, 0.0, 0.1}, 89, 3000, 1500);
    c.normalise(kPeakEffect);
    c.fade_ends(0.003);
    return c;
}

Clip victory() {  // a fanfare in C major: C C C - F - G - C
    Clip c(3.0, false);
    const Env brass{0.01, 0.1, 0.7, 0.2};
    struct Step {
        double t, len, top;
        double chord[3];
    };
    const Step steps[] = {
        {0.0, 0.16, 72, {60, 64, 67}}, {0.2, 0.16, 72, {60, 64, 67}}, {0.4, 0.16, 72, {60, 64, 67}},
        {0.6, 0.4, 77, {60, 65, 69}},  {1.05, 0.4, 79, {62, 67, 71}}, {1.5, 1.0, 84, {64, 67, 72}},
    };
    for (const Step& s : steps) {
        c.note(s.t, s.len, s.top, Wave::Pulse25, 0.35, brass);
        for (double n : s.chord) c.note(s.t, s.len, n, Wave::Triangle, 0.25, brass);
        c.note(s.t, s.len, s.chord[0] - 12, Wave::Triangle, 0.35, brass);
        c.noise(s.t, 0.02, 0.15, kPerc, 97, 6000, 6000, true);
    }
    c.noise(1.5, 0.8, 0.08, Env{0.05, 0.3, 0.4, 0.4}, 101, 7000, 7000, true);
    c.normalise(kPeakEffect);
    c.fade_ends(0.005);
    return c;
}

Clip defeat() {  // a slow fall in C minor
    Clip c(3.2, false);
    const Env soft{0.03, 0.2, 0.6, 0.4};
    const double melody[] = {67, 65, 63, 62, 60};
    const double bass[] = {48, 46, 44, 43, 36};
    for (int i = 0; i < 5; ++i) {
        double t = i * 0.5;
        double len = i == 4 ? 0.9 : 0.4;
        c.note(t, len, melody[i], Wave::Square, 0.18, soft);
        c.note(t, len, melody[i] - 12, Wave::Triangle, 0.3, soft);
        c.note(t, len, bass[i], Wave::Triangle, 0.45, soft);
    }
    c.note(2.0, 0.9, 63, Wave::Triangle, 0.25, soft);
    c.normalise(kPeakEffect);
    c.fade_ends(0.005);
    return c;
}

Clip button() {  // a short soft blip
    Clip c(0.08, false);
    c.tone(0, 0.02, 1400, 900, Wave::Triangle, 0.8, Env{0.001, 0.05, 0.0, 0.01});
    c.normalise(kPeakSoft);
    c.fade_ends(0.001);
    return c;
}

Clip denied() {  // a lost press: a soft, low double thud, falling
    Clip c(0.16, false);
    c.tone(0.0, 0.05, 330, 260, Wave::Triangle, 0.7, Env{0.002, 0.04, 0.0, 0.02});
    c.tone(0.07, 0.06, 262, 196, Wave::Triangle, 0.6, Env{0.002, 0.05, 0.0, 0.03});
    c.normalise(kPeakSoft);
    c.fade_ends(0.002);
    return c;
}

Clip timer_warning() {  // a tick-tock alarm, one second, looping
    Clip c(1.0, true);
    c.tone(0.0, 0.08, 1046.5, 1046.5, Wave::Square, 0.4, Env{0.002, 0.05, 0.5, 0.03});
    c.tone(0.5, 0.08, 784, 784, Wave::Square, 0.4, Env{0.002, 0.05, 0.5, 0.03});
    c.noise(0.0, 0.01, 0.3, kPerc, 107, 7000, 7000, true);
    c.noise(0.5, 0.01, 0.3, kPerc, 109, 7000, 7000, true);
    c.normalise(kPeakSoft);
    return c;
}

Clip typing() {  // a tiny click
    Clip c(0.03, false);
    c.noise(0, 0.004, 0.8, Env{0.0005, 0.01, 0.0, 0.005}, 113, 5000, 3000);
    c.tone(0, 0.004, 2400, 2000, Wave::Sine, 0.4, Env{0.0005, 0.012, 0.0, 0.004});
    c.normalise(kPeakSoft * 0.8);
    c.fade_ends(0.0005);
    return c;
}

Clip monkey() {  // "ooh ooh aah": gliding voiced calls
    Clip c(1.0, false);
    c.tone(0.0, 0.12, 500, 700, Wave::Triangle, 0.6, Env{0.01, 0.05, 0.8, 0.05}, 25, 0.04);
    c.tone(0.2, 0.12, 520, 760, Wave::Triangle, 0.6, Env{0.01, 0.05, 0.8, 0.05}, 25, 0.04);
    c.tone(0.42, 0.35, 900, 600, Wave::Square, 0.3, Env{0.01, 0.1, 0.7, 0.1}, 30, 0.05);
    c.tone(0.42, 0.35, 1800, 1200, Wave::Sine, 0.15, Env{0.01, 0.1, 0.7, 0.1}, 30, 0.05);
    c.normalise(kPeakEffect * 0.9);
    c.fade_ends(0.003);
    return c;
}

Clip boss_intro() {  // a low drone, two tritone stabs and a rising roar
    Clip c(3.2, false);
    c.tone(0, 2.6, 55, 55, Wave::Saw, 0.3, Env{0.6, 0.5, 0.8, 0.5}, 4, 0.01);
    c.tone(0, 2.6, 55.4, 55.4, Wave::Saw, 0.3, Env{0.6, 0.5, 0.8, 0.5}, 3, 0.01);
    const double stab[] = {50, 56, 62};  // D, G sharp, D
    for (double n : stab) {
        c.note(0.8, 0.3, n, Wave::Square, 0.18, Env{0.005, 0.3, 0.4, 0.5});
        c.note(1.8, 0.6, n - 1, Wave::Square, 0.18, Env{0.005, 0.3, 0.4, 0.7});
    }
    c.noise(0.8, 0.05, 0.5, Env{0.001, 0.5, 0.0, 0.1}, 127, 3000, 300);
    c.noise(1.8, 0.05, 0.5, Env{0.001, 0.6, 0.0, 0.1}, 131, 3000, 300);
    c.noise(0.2, 2.4, 0.35, Env{1.8, 0.2, 0.8, 0.5}, 137, 300, 2500);
    c.tone(1.8, 1.0, 110, 40, Wave::Sine, 0.6, Env{0.005, 0.9, 0.0, 0.3});
    c.normalise(kPeakEffect);
    c.fade_ends(0.005);
    return c;
}

// ---- music ----
// A loop of bars, one chord (root, third, fifth as note numbers) per bar, with a bass line, an
// arpeggio through the chord, a lead melody of one note per beat (0 rests) and optional drums.
struct Song {
    double bpm;
    int bars;
    std::vector<std::vector<double>> chords;  // cycled bar by bar
    std::vector<double> melody;               // cycled beat by beat
    Wave lead;
    bool drums;
    int arp_steps;  // arpeggio notes per beat
};

Clip make_song(const Song& s, uint32_t seed) {
    double beat = 60.0 / s.bpm;
    Clip c(beat * 4 * s.bars, true);
    const Env bass_env{0.004, 0.1, 0.6, 0.05};
    const Env arp_env{0.002, 0.08, 0.3, 0.05};
    const Env lead_env{0.01, 0.1, 0.7, 0.08};
    int beats = s.bars * 4;
    for (int b = 0; b < beats; ++b) {
        double t = b * beat;
        const std::vector<double>& ch = s.chords[static_cast<size_t>(b / 4) % s.chords.size()];
        for (int e = 0; e < 2; ++e) {  // root two octaves down, then an octave up on the off-beat
            double n = ch[0] - 24 + (e == 1 ? 12 : 0);
            c.note(t + e * beat / 2, beat / 2 * 0.8, n, Wave::Triangle, 0.5, bass_env);
        }
        for (int a = 0; a < s.arp_steps; ++a) {
            int k = (b * s.arp_steps + a) % 4;
            double n = k == 3 ? ch[1] + 12 : ch[static_cast<size_t>(k)];
            c.note(t + a * beat / s.arp_steps, beat / s.arp_steps * 0.7, n, Wave::Pulse25, 0.12, arp_env);
        }
        double m = s.melody[static_cast<size_t>(b) % s.melody.size()];
        if (m > 0) c.note(t, beat * 0.85, m, s.lead, 0.22, lead_env);
        if (s.drums) {
            uint32_t k = seed + static_cast<uint32_t>(b) * 3;
            if (b % 2 == 0) c.tone(t, 0.02, 150, 45, Wave::Sine, 0.7, Env{0.001, 0.15, 0.0, 0.02});
            if (b % 2 == 1) c.noise(t, 0.02, 0.35, Env{0.001, 0.12, 0.0, 0.03}, k, 4000, 2000);
            for (int h = 0; h < 2; ++h)
                c.noise(t + h * beat / 2, 0.005, 0.12, Env{0.001, 0.03, 0.0, 0.01},
                        k + 1 + static_cast<uint32_t>(h), 8000, 8000, true);
        }
    }
    c.normalise(kPeakMusic);
    return c;
}

Clip bgm_battle() {  // A minor, heroic: Am F C G, 150 beats a minute, 8 bars (12.8 s)
    Song s{150,
           8,
           {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
           {69, 72, 76, 74, 72, 0,  69, 72, 67, 72, 76, 79, 74, 0,  71, 74,
            69, 72, 76, 81, 79, 76, 77, 76, 72, 76, 79, 84, 83, 79, 74, 71},
           Wave::Square,
           true,
           4};
    return make_song(s, 200);
}

Clip bgm_menu() {  // C major, calm: C Am F G C G, 100 beats a minute, 6 bars (14.4 s)
    Song s{100,
           6,
           {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {55, 59, 62}},
           {76, 0, 79, 0, 76, 74, 72, 0, 72, 0, 76, 0, 77, 76, 74, 0, 76, 0, 79, 81, 79, 0, 74, 0},
           Wave::Sine,
           false,
           2};
    return make_song(s, 300);
}

Clip bgm_boss() {  // D harmonic minor, driving: Dm Bb Gm A, 168 beats a minute, 8 bars (11.4 s)
    Song s{168,
           8,
           {{62, 65, 69}, {58, 62, 65}, {55, 58, 62}, {57, 61, 64}},
           {74, 0, 73, 74, 77, 0,  74, 0,  70, 0, 69, 70, 74, 0, 70, 0,
            67, 0, 69, 70, 74, 73, 70, 67, 69, 0, 73, 0,  76, 0, 73, 0},
           Wave::Saw,
           true,
           4};
    return make_song(s, 400);
}

struct Entry {
    const char* name;
    Clip (*make)();
};

// The builds read the clips' names from these rows (tools/sound_clips.cmake): one a line, as written.
const Entry kClips[] = {
    {"hit_guardian", hit_guardian},
    {"hit_void", hit_void},
    {"summon", summon},
    {"dark_aura", dark_aura},
    {"spawn_void", spawn_void},
    {"gift_burst", gift_burst},
    {"gift_heal", gift_heal},
    {"castle_hit", castle_hit},
    {"victory", victory},
    {"defeat", defeat},
    {"button", button},
    {"denied", denied},
    {"timer_warning", timer_warning},
    {"bgm_battle", bgm_battle},
    {"bgm_menu", bgm_menu},
    {"bgm_boss", bgm_boss},
    {"boss_intro", boss_intro},
    {"typing", typing},
    {"monkey", monkey},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: gen_sounds OUTPUT_DIR (an existing folder for the WAV files)\n");
        return 2;
    }
    std::string dir = argv[1];
    for (const Entry& e : kClips) {
        std::string path = dir + "/" + e.name + ".wav";
        if (!e.make().write(path)) {
            std::fprintf(stderr, "gen_sounds: cannot write %s (does the folder exist and allow writing?)\n",
                         path.c_str());
            return 1;
        }
    }
    return 0;
}
