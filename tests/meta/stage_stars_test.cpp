// The kept stars of each stage: read within 0 to 3 whatever the save holds, raised by a better win
// only, and kept for stages 1 to 6 alone.
#include "meta/stage_stars.h"

#include <gtest/gtest.h>

namespace {

TEST(StageStars, AReadIsHeldWithinNoneToThreeWhateverTheSaveHolds) {
    host::MemoryStorage save;
    const struct {
        int32_t stored, read;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 3}, {2147483647, 3}, {-1, 0}, {-2147483647 - 1, 0}};
    for (const auto& c : cases) {
        save.set_int("Stars2", c.stored);
        EXPECT_EQ(game::kept_stars(save, 2), c.read) << c.stored;
    }
    save.delete_key("Stars2");
    EXPECT_EQ(game::kept_stars(save, 2), 0) << "absent reads 0";
}

TEST(StageStars, AWinRaisesTheBestAndNeverLowersIt) {
    host::MemoryStorage save;
    const struct { int32_t earned, kept; } wins[] = {{1, 1}, {3, 3}, {2, 3}, {0, 3}, {5, 3}};
    for (const auto& w : wins) {
        EXPECT_EQ(game::keep_stars(save, 4, w.earned), w.kept) << w.earned;
        EXPECT_EQ(save.get_int("Stars4"), w.kept);
    }
    // A save holding more than three (edited by hand) is not lowered by a win of three.
    save.set_int("Stars5", 9);
    EXPECT_EQ(game::keep_stars(save, 5, 3), 3);
    EXPECT_EQ(save.get_int("Stars5"), 9);
    // A win of no stars writes nothing where nothing was kept.
    EXPECT_EQ(game::keep_stars(save, 6, 0), 0);
    EXPECT_FALSE(save.lookup("Stars6"));
}

TEST(StageStars, OnlyStagesOneToSixKeepStarsAndTheTotalIsTheirSum) {
    host::MemoryStorage save;
    for (int32_t stage : {0, 7, -1}) {
        EXPECT_EQ(game::keep_stars(save, stage, 3), 0);
        EXPECT_EQ(game::kept_stars(save, stage), 0);
    }
    EXPECT_FALSE(save.lookup("Stars0"));
    EXPECT_FALSE(save.lookup("Stars7"));
    EXPECT_EQ(game::total_stars(save), 0);
    for (int32_t stage = 1; stage <= 6; ++stage) game::keep_stars(save, stage, 3);
    EXPECT_EQ(game::total_stars(save), 18);
    save.set_int("Stars3", 40);
    save.set_int("Stars4", -5);
    EXPECT_EQ(game::total_stars(save), 15) << "a damaged value counts as 3 or 0, never more";
}

}  // namespace
