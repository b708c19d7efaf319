// Tests of the mana pool: the start at 3, one point per 3 seconds of game time counted to the
// frame, the cap at 8 with time gathering on, nothing gained during a pause, the bar's eight
// slots, an overspent pool and the two bindable operations.
#include "battle/flow/mana_regen.h"

#include <gtest/gtest.h>

#include <array>

#include "host/engine.h"
#include "host/widgets.h"

namespace {

using namespace host;
using game::ManaRegen;

// Drives ManaRegen by stepping a real engine and compares its mana, its gathered time in MaxTime
// and the colours of eight slot images. The tests count in fixed frames, 60 to a second, so a
// point is due after 180 of them. Each test gets a new fixture, whose pool takes its starting
// value on the first frame.
constexpr Color kLit{255, 255, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};
// Differs from both bar colours, so a slot that was never painted cannot pass for lit or black.
constexpr Color kUntouched{10, 200, 30, 128};

struct ManaTest : ::testing::Test {
    MemoryStorage storage;
    // Declared after `storage`, which it is built on: members are constructed in this order and
    // destroyed in reverse.
    Engine engine{storage};
    Scene* scene = nullptr;
    ManaRegen* pool = nullptr;
    std::array<Image*, 8> slots{};

    void SetUp() override {
        engine.set_time_scale(1);
        scene = &engine.replace_scene("Battle");
        GameObject& group = scene->create("ManaGroup");
        pool = &group.add<ManaRegen>();
        pool->mana = 6;  // whatever the scene stored, the battle starts at 3
        // The slots are eight separately named fields, so pointers to them in bar order let the
        // loop bind slot k to field k.
        std::array<Ref<Image>*, 8> refs{&pool->manaslot,  &pool->manaslot2, &pool->manaslot3,
                                        &pool->manaslot4, &pool->manaslot5, &pool->manaslot6,
                                        &pool->manaslot7, &pool->manaslot8};
        for (size_t k = 0; k < 8; ++k) {
            GameObject& slot = scene->create("Mana" + std::to_string(k + 1), &group);
            slots[k] = &slot.add<Image>();
            slots[k]->color = kUntouched;
            *refs[k] = slot;
        }
    }
    void TearDown() override { engine.set_time_scale(1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    // How many leading slots are lit, or -1 when the bar is not "k lit, the rest black".
    int lit() const {
        int k = 0;
        while (k < 8 && slots[static_cast<size_t>(k)]->color == kLit) ++k;
        // The rest must be exactly black, so a gap in the lit run or a slot still in kUntouched
        // gives -1. A result of 3 therefore vouches for all eight slots.
        for (int j = k; j < 8; ++j)
            if (!(slots[static_cast<size_t>(j)]->color == kBlack)) return -1;
        return k;
    }
};

TEST_F(ManaTest, TheFirstFrameStartsAtThreeWithThreeSlotsLit) {
    frames(1);
    EXPECT_EQ(pool->mana, 3);
    EXPECT_EQ(lit(), 3);
    EXPECT_TRUE(engine.log().warnings().empty());
}

TEST_F(ManaTest, APointComesAtExactlyThreeSecondsOfGameTime) {
    // 179 / 60 is about 2.98 seconds, one frame short of the point.
    frames(179);
    EXPECT_EQ(pool->mana, 3) << "179 frames are short of 3 seconds";
    frames(1);
    EXPECT_EQ(pool->mana, 4) << "180 frames are exactly 3 seconds";
    EXPECT_FLOAT_EQ(pool->MaxTime, 0.0f);
    EXPECT_EQ(lit(), 4);
    frames(179);
    EXPECT_EQ(pool->mana, 4);
    frames(1);
    EXPECT_EQ(pool->mana, 5) << "the next point counts from the reset, another 180 frames";
}

TEST_F(ManaTest, ThePoolFillsAfterFiveGainsAndStaysAtEightWhileTimeGathers) {
    // Going from 3 to 8 takes five gains of 180 frames, 900 in all; after 899 the fifth is still
    // missing.
    frames(5 * 180 - 1);
    EXPECT_EQ(pool->mana, 7);
    frames(1);
    EXPECT_EQ(pool->mana, 8);
    EXPECT_EQ(lit(), 8);
    frames(600);
    EXPECT_EQ(pool->mana, 8);
    EXPECT_NEAR(pool->MaxTime, 10.0f, 1e-3f) << "time goes on gathering while the pool is full";
}

TEST_F(ManaTest, SpendingFromAFullPoolRefillsOnTheNextFrameThenEveryThreeSeconds) {
    frames(5 * 180);
    frames(600);  // full for 10 seconds
    // This leaves 4 with 10 seconds gathered. The next frame pays one point, not three, and clears
    // the time, so the pool shows 5 and needs another 180 frames for 6.
    pool->mana -= 4;
    frames(1);
    EXPECT_EQ(pool->mana, 5);
    frames(179);
    EXPECT_EQ(pool->mana, 5);
    frames(1);
    EXPECT_EQ(pool->mana, 6);
}

TEST_F(ManaTest, NothingIsGainedWhileTheTimeScaleIsZeroButTheBarStillFollowsThePool) {
    frames(90);
    engine.set_time_scale(0);
    frames(1200);
    EXPECT_EQ(pool->mana, 3);
    pool->mana = 1;
    frames(1);
    EXPECT_EQ(lit(), 1) << "the bar is refreshed during the pause";
    engine.set_time_scale(1);
    // 90 frames before the pause and 89 after it make 179; the 1200 paused frames add nothing. The
    // next frame is the 180th.
    frames(89);
    EXPECT_EQ(pool->mana, 1);
    frames(1);
    EXPECT_EQ(pool->mana, 2) << "the 1.5 seconds gathered before the pause still count";
}

TEST_F(ManaTest, AnOverspentPoolKeepsTheLastBarUntilItIsBackInRange) {
    frames(1);
    pool->mana = -1;
    frames(1);
    EXPECT_EQ(lit(), 3) << "the bar keeps the last in-range picture";
    // With the two frames already run this makes 180, so the point lifts the pool from -1 to 0.
    // Zero is in range again and the whole bar turns black.
    frames(178);
    EXPECT_EQ(pool->mana, 0);
    EXPECT_EQ(lit(), 0);
}

TEST_F(ManaTest, APoolWrittenAboveEightIsCutBackAtTheNextStep) {
    frames(1);
    pool->mana = 11;
    // One step both cuts the value to 8 and paints the bar from the cut value.
    frames(1);
    EXPECT_EQ(pool->mana, 8);
    EXPECT_EQ(lit(), 8);
}

TEST_F(ManaTest, TheBindableOperationsFillThePoolAndTestWithoutAddingTime) {
    frames(60);
    const float gathered = pool->MaxTime;
    ASSERT_TRUE(engine.call_operation(*scene->find("ManaGroup"), "ManaRegen.SpawnMana"));
    EXPECT_EQ(pool->mana, 3) << "one second gathered is not enough";
    EXPECT_FLOAT_EQ(pool->MaxTime, gathered);

    // More than 3 seconds still buys a single point, and the half second left over is dropped with
    // the reset to 0.
    pool->MaxTime = 3.5f;
    pool->SpawnMana();
    EXPECT_EQ(pool->mana, 4);
    EXPECT_FLOAT_EQ(pool->MaxTime, 0.0f);

    // An amount below 3 seconds that is not zero shows that ManaStatus fills the pool without
    // spending or clearing the gathered time.
    pool->MaxTime = 1.25f;
    ASSERT_TRUE(engine.call_operation(*scene->find("ManaGroup"), "ManaRegen.ManaStatus"));
    EXPECT_EQ(pool->mana, 8);
    EXPECT_FLOAT_EQ(pool->MaxTime, 1.25f);
    frames(1);
    EXPECT_EQ(lit(), 8);
}

TEST_F(ManaTest, WithoutManaGroupTheBarIsLeftAloneButRegenerationGoesOn) {
    // The component stays on the renamed object and keeps running; only a search for the name
    // "ManaGroup" now fails. The rename comes before the first step, so no slot has been painted
    // yet.
    scene->find("ManaGroup")->set_name("Mana");
    frames(180);
    EXPECT_EQ(pool->mana, 4);
    for (Image* s : slots) EXPECT_EQ(s->color, kUntouched);
    EXPECT_FALSE(engine.log().warnings().empty()) << "the missing object is reported";
}

}  // namespace
