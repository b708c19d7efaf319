// Tests of the volume step's rounding and label: hundredths, halves to the even neighbour in
// 32-bit floating point, and the shortest decimal form followed by " X".
#include "menus/volume.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(VolumeTest, SnapsToHundredthsWithTiesToEvenInFloat) {
    struct Case {
        float value;
        float snapped;
        const char* label;
    };
    const Case cases[] = {
        {0.755f, 0.76f, "0.76 X"},  // 0.755f * 100 is 75.5 in float; the tie goes to 76
        {0.125f, 0.12f, "0.12 X"},  // 12.5 goes to the even 12
        {0.375f, 0.38f, "0.38 X"},  // 37.5 goes to the even 38
        {0.765f, 0.76f, "0.76 X"}, {1.0f, 1.0f, "1 X"},       {0.0f, 0.0f, "0 X"},
        {0.5f, 0.5f, "0.5 X"},     {0.333f, 0.33f, "0.33 X"}, {0.004f, 0.0f, "0 X"},
        {0.006f, 0.01f, "0.01 X"}, {0.994f, 0.99f, "0.99 X"}, {-0.001f, 0.0f, "0 X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const float snapped = game::snap_to_hundredths(c.value);
        EXPECT_EQ(snapped, c.snapped);
        EXPECT_FALSE(std::signbit(snapped));
        EXPECT_EQ(game::volume_label(snapped), c.label);
        // Snapping again changes nothing.
        EXPECT_EQ(game::snap_to_hundredths(snapped), snapped);
    }
}

}  // namespace
