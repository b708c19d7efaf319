// Tests of the element rule: the sixteen pairings, the 30% in truncated 32-bit integers, several
// flags on one side (the latest rule decides), and pairings where no rule applies.
#include "battle/lane/element_rule.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using game::element_rule;
using game::ElementFlags;

ElementFlags only(char e) {
    ElementFlags f;
    f.Fire = e == 'F', f.Water = e == 'A', f.Wind = e == 'W', f.Earth = e == 'E';
    return f;
}

// attacker (rows) against target (columns): Fire, wAter, Wind, Earth.
constexpr char kElements[] = {'F', 'A', 'W', 'E'};
// w weakened, s strengthened, e even.
constexpr const char* kMatrix[] = {"ewes", "sewe", "esew", "wese"};

struct Base {
    int32_t base, weakened, strengthened;
};

TEST(ElementRule, EveryPairingOfOneFlagEachGivesItsOutcome) {
    const Base cases[] = {{10, 7, 13}, {15, 11, 19}, {3, 3, 3}, {0, 0, 0}, {100, 70, 130}, {-10, -7, -13}};
    for (const Base& b : cases)
        for (int a = 0; a < 4; ++a)
            for (int t = 0; t < 4; ++t) {
                char outcome = kMatrix[a][t];
                int32_t want = outcome == 'w' ? b.weakened : outcome == 's' ? b.strengthened : b.base;
                auto got = element_rule(only(kElements[a]), only(kElements[t]), b.base);
                ASSERT_TRUE(got.has_value()) << kElements[a] << " vs " << kElements[t];
                EXPECT_EQ(*got, want) << kElements[a] << " vs " << kElements[t] << ", B = " << b.base;
            }
}

TEST(ElementRule, SeveralFlagsLetTheLatestRuleDecide) {
    ElementFlags fire_water;
    fire_water.Fire = fire_water.Water = true;
    // Rule 8 (water beats fire) then rule 10 (fire against fire, even): even.
    EXPECT_EQ(element_rule(fire_water, only('F'), 10), 10);
    ElementFlags water_earth;
    water_earth.Water = water_earth.Earth = true;
    // Rule 1 (fire against water, weakened) then rule 5 (fire beats earth): strengthened.
    EXPECT_EQ(element_rule(only('F'), water_earth, 10), 13);
    ElementFlags wind_earth;
    wind_earth.Wind = wind_earth.Earth = true;
    // Earth attacker against wind and earth: rule 6 (strengthened) then rule 16 (even).
    EXPECT_EQ(element_rule(only('E'), wind_earth, 10), 10);
    ElementFlags all{true, true, true, true};
    // Everything against everything: rule 16 is the last to apply.
    EXPECT_EQ(element_rule(all, all, 10), 10);
    // Earth attacker against all four: rules 4 (weakened), 6 (strengthened), 15, 16 (even).
    EXPECT_EQ(element_rule(only('E'), all, 10), 10);
    // Wind attacker against fire and earth: rule 3 (weakened) then rule 13 (even).
    ElementFlags fire_earth;
    fire_earth.Fire = fire_earth.Earth = true;
    EXPECT_EQ(element_rule(only('W'), fire_earth, 10), 10);
    // Fire attacker against wind and water: rule 1 (weakened) then rule 9 (even).
    ElementFlags wind_water;
    wind_water.Wind = wind_water.Water = true;
    EXPECT_EQ(element_rule(only('F'), wind_water, 10), 10);
    // Water and wind attacking water: rule 7 (strengthened) then rule 12 (even).
    ElementFlags water_wind;
    water_wind.Water = water_wind.Wind = true;
    EXPECT_EQ(element_rule(water_wind, only('A'), 10), 10);
    // Fire and earth attacking wind: rule 6 (strengthened) then rule 9 (even).
    EXPECT_EQ(element_rule(fire_earth, only('W'), 10), 10);
    // Earth attacking fire and water: rule 4 (weakened) then rule 15 (even).
    ElementFlags fire_water_target;
    fire_water_target.Fire = fire_water_target.Water = true;
    EXPECT_EQ(element_rule(only('E'), fire_water_target, 10), 10);
    // Wind and earth attacking earth: rule 3 (weakened) then rule 16 (even).
    EXPECT_EQ(element_rule(wind_earth, only('E'), 10), 10);
    // Wind and earth attacking water: rule 7 (strengthened) then rule 15 (even).
    EXPECT_EQ(element_rule(wind_earth, only('A'), 10), 10);
}

TEST(ElementRule, SeveralFlagsWithoutALaterEvenRuleKeepTheirOutcome) {
    // Water against fire and wind: rule 2 (weakened) then rule 8 (strengthened), no even rule.
    ElementFlags fire_wind;
    fire_wind.Fire = fire_wind.Wind = true;
    EXPECT_EQ(element_rule(only('A'), fire_wind, 10), 13);
    EXPECT_EQ(element_rule(only('A'), fire_wind, 15), 19);
}

TEST(ElementRule, NoFlagOnEitherSideAppliesNoRule) {
    ElementFlags none;
    EXPECT_FALSE(element_rule(none, only('F'), 10).has_value());
    EXPECT_FALSE(element_rule(only('F'), none, 10).has_value());
    EXPECT_FALSE(element_rule(none, none, 10).has_value());
}

TEST(ElementRule, ArithmeticIsThirtyTwoBitWithTruncation) {
    // B x 30 leaves 32 bits at B = 100,000,000: 3,000,000,000 wraps to -1,294,967,296, so q is
    // -12,949,672 and the weakened damage B - q is 112,949,672.
    EXPECT_EQ(game::element_damage(game::ElementOutcome::weakened, 100'000'000), 112'949'672);
    EXPECT_EQ(game::element_damage(game::ElementOutcome::even, INT32_MAX), INT32_MAX);
    // q = 7 for B = 26 (780 / 100), and -7 for B = -26: truncation goes toward zero.
    EXPECT_EQ(game::element_damage(game::ElementOutcome::strengthened, 26), 33);
    EXPECT_EQ(game::element_damage(game::ElementOutcome::strengthened, -26), -33);
    EXPECT_EQ(game::element_damage(game::ElementOutcome::weakened, -26), -19);
}

}  // namespace
