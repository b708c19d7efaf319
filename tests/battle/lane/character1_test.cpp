// Tests of the Guardian unit: walking and standing, walking on through friends, its health bar,
// and the damage numbers shown when Void sensors strike it. What its ray reacts to and its death
// are tested with the Void unit's, in lane_unit_test.cpp.
#include "battle/lane/character1.h"

#include <gtest/gtest.h>

#include "lane_kit.h"

namespace {

using lane_kit::Kit;
using lane_kit::Stats;

TEST(Character1, WalksLeftWhileWalkingAndStandsToAttack) {
    Kit kit;
    auto& g = kit.guardian({3, 0, 0}, {.speedtrue = 2});
    auto& anim = g.object().require<host::Animator>();
    auto& sensor = g.MyAttack.get();
    kit.frames(30);
    EXPECT_NEAR(g.object().position().x, 3 - 2 * 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(g.speed, 2);
    EXPECT_EQ(anim.get_float("Speed"), 0);
    EXPECT_FALSE(sensor.readyToTakedam);

    // A Void unit ahead: its near edge at 1.6 - 0.4 = 1.2 from the Guardian's centre, in reach.
    kit.enemy({g.object().position().x - 1.6f, 0, 0}, {.ray = 0});
    kit.frames(2);
    EXPECT_FALSE(sensor.readyToWalk);
    float stood = g.object().position().x;
    kit.frames(20);
    EXPECT_EQ(g.object().position().x, stood);
    EXPECT_EQ(g.speed, 0);
    EXPECT_EQ(anim.get_float("Speed"), 1);
    EXPECT_TRUE(sensor.readyToTakedam);
}

TEST(Character1, WhilePausedItKeepsItsPlaceButTheRayStillSwitchesItsState) {
    Kit kit;
    auto& g = kit.guardian({0, 0, 0}, {.speedtrue = 2});
    kit.frames(1);
    kit.engine.set_time_scale(0);
    float x = g.object().position().x;
    kit.frames(10);
    EXPECT_EQ(g.object().position().x, x);
    kit.enemy({x - 1.5f, 0, 0}, {.ray = 0});
    kit.frames(2);
    EXPECT_FALSE(g.MyAttack->readyToWalk);
    EXPECT_EQ(g.object().position().x, x);
}

TEST(Character1, WalksOnThroughAFriendlyUnitUntilItMeetsAnEnemy) {
    Kit kit;
    auto& walker = kit.guardian({3, 0, 0}, {.speedtrue = 3}, "GuardianA");
    auto& friend_ahead = kit.guardian({1.5f, 0, 0}, {}, "GuardianB");
    auto& enemy = kit.enemy({-4, 0, 0}, {.hp = 1000, .damage = 0});
    bool blocked_by_friend = false;
    for (int i = 0; i < 150; ++i) {
        kit.frames(1);
        float gap = walker.object().position().x - friend_ahead.object().position().x;
        if (gap > 0.4f && gap < walker.RayRange + 0.4f) {
            blocked_by_friend = true;  // the friend's body is what the ray sees first
            EXPECT_TRUE(walker.MyAttack->readyToWalk) << "frame " << i;
        }
    }
    EXPECT_TRUE(blocked_by_friend);
    // Past the friend, it stops where its ray meets the enemy's near edge.
    EXPECT_FALSE(walker.MyAttack->readyToWalk);
    float enemy_edge = enemy.object().position().x + 0.4f;
    EXPECT_NEAR(walker.object().position().x - enemy_edge, walker.RayRange, 0.06f);
}

TEST(Character1, KeepsItsHealthBarAtItsHitPoints) {
    Kit kit;
    auto& g = kit.guardian({0, 0, 0}, {.hp = 80});
    kit.frames(1);
    auto& bar = g.HealthSlider.get();
    EXPECT_EQ(bar.health, 80);
    g.hp = 33;
    kit.frames(1);
    EXPECT_EQ(bar.health, 33);
    EXPECT_FLOAT_EQ(bar.Hpslider->value, 33);
}

// A Void unit 1.5 to the Guardian's left: each sees the other within its ray and stands.
struct Facing {
    Kit kit;
    game::Character1& g = kit.guardian({0, 0, 0}, {.hp = 100});
    game::Character2& v;
    host::GameObject& v_sensor;
    explicit Facing(Stats void_stats)
        : v(kit.enemy({-1.5f, 0, 0}, void_stats)), v_sensor(*Kit::sensor_of(v.object())) {}
    // The Void sensor into the Guardian's body and back out.
    void thrust() {
        v_sensor.transform().position.x = 1.3f;
        kit.frames(1);
        v_sensor.transform().position.x = 0.55f;
        kit.frames(1);
    }
};

TEST(Character1, ShowsTheStrikingSensorsDamageAboveItselfAsAFreeStandingNumber) {
    Facing f({.damage = 10, .water = true});
    f.g.Fire = true;  // water beats fire: 13 a hit
    f.kit.frames(3);  // both stand, then attack
    ASSERT_TRUE(f.v.MyAttack2->readyToTakedam);
    f.thrust();
    f.thrust();
    EXPECT_EQ(f.g.hp, 100 - 13 - 13);
    EXPECT_EQ(f.g.TotalDam, 13);
    EXPECT_EQ(f.kit.count("NumberOnGuardian"), 2u);
    host::GameObject* number = f.kit.first("NumberOnGuardian");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->parent(), nullptr);
    EXPECT_EQ(number->rotation().y, 180);
    // It appeared at the marker (it has drifted for two frames since).
    host::Vec3 box = f.g.ShowdamageBox->position();
    EXPECT_NEAR(number->position().y, box.y, 0.05f);
    EXPECT_NEAR(number->position().x, box.x, 0.05f);
}

TEST(Character1, AWalkingSensorBrushingPastShowsNoNumber) {
    // The Void unit "walks" at speed 0 (no ray, no walking speed): its sensor passes the speed
    // gate and strikes for 0, but it is not attacking, so the Guardian shows nothing.
    Facing f({.damage = 10, .ray = 0});
    f.kit.frames(3);
    ASSERT_FALSE(f.v.MyAttack2->readyToTakedam);
    f.thrust();
    EXPECT_EQ(f.kit.count("HitOnGuardian"), 1u);
    EXPECT_EQ(f.kit.count("NumberOnGuardian"), 0u);
    EXPECT_EQ(f.g.hp, 100);
}

}  // namespace
