// Tests of the game's random source: repeatable by seed, uniform integers in [lo, hi).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "host/random.h"

namespace {

using host::Random;

// The generator is taken by reference, so each call advances the caller's object and a second call
// carries on from where the first stopped.
std::vector<int32_t> draws(Random& r, int n, int32_t lo, int32_t hi) {
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.range(lo, hi));
    return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(77), b(77), c(78);
    // All three use the same bounds and count, so only the seed can make the sequences differ.
    auto sa = draws(a, 200, 0, 1000), sb = draws(b, 200, 0, 1000), sc = draws(c, 200, 0, 1000);
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Re-seeding starts the sequence over.
    a.seed(77);
    EXPECT_EQ(draws(a, 200, 0, 1000), sa);
}

struct RangeCase {
    int32_t lo, hi;
};

class Ranges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, StaysInsideAndReachesBothEnds) {
    const auto [lo, hi] = GetParam();
    Random r(5);
    std::map<int32_t, int> seen;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        int32_t v = r.range(lo, hi);
        // A fatal assertion ends the test at the first stray value instead of reporting up to
        // 20000 of them.
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        ++seen[v];
    }
    EXPECT_TRUE(seen.count(lo)) << "never drew the lower bound";
    EXPECT_TRUE(seen.count(hi - 1)) << "never drew the highest value";
    // Every value of a small range comes up about equally often: within five standard deviations.
    const int64_t span = static_cast<int64_t>(hi) - lo;
    EXPECT_EQ(static_cast<int64_t>(seen.size()), span);
    for (auto& [v, count] : seen) {
        double expected = static_cast<double>(n) / span;
        // The square root of the expected count slightly overstates the binomial deviation, so the
        // limit errs on the loose side. For 50 to 101 there are 51 values, about 392 draws each,
        // and a tolerance of about 99.
        EXPECT_NEAR(count, expected, 5 * std::sqrt(expected)) << v;
    }
}

// The last case holds the single value -10, so both end checks look for the same number.
INSTANTIATE_TEST_SUITE_P(Small, Ranges,
                         ::testing::Values(RangeCase{0, 2}, RangeCase{1, 7}, RangeCase{-3, 3},
                                           RangeCase{50, 101}, RangeCase{-10, -9}));

TEST(Random, EmptyAndHugeRanges) {
    Random r(9);
    // An empty or reversed range yields its lower bound.
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(5, 2), 5);
    // The width here is 2^32 - 1, which overflows int32_t if computed as hi - lo without widening.
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        int32_t v = r.range(lo, hi);
        ASSERT_LT(v, hi);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

}  // namespace
