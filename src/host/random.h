// random.h: the game's one random source. Seedable so that scenario runs and replays repeat.
#pragma once

#include <cstdint>
#include <random>

namespace host {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // A uniform integer in [lo, hi). hi <= lo gives lo, as an empty range has nothing else to give.
    // Drawn with our own reduction, not std::uniform_int_distribution, whose output differs
    // between standard libraries and would break replays across the native and browser builds.
    int32_t range(int32_t lo, int32_t hi) {
        if (hi <= lo) return lo;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
        // Rejection sampling keeps the draw uniform for spans that do not divide 2^64.
        uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        uint64_t x;
        do x = gen_();
        while (x >= limit);
        return static_cast<int32_t>(lo + static_cast<int64_t>(x % span));
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace host
