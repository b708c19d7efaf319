// Tests of the Void unit: walking right, walking on past another Void unit's sensor but not through
// its body, and the damage numbers shown when Guardian sensors strike it. What its ray reacts to
// and its death are tested with the Guardian's, in lane_unit_test.cpp.
#include "battle/lane/character2.h"

#include <gtest/gtest.h>

#include "lane_kit.h"

namespace {

using lane_kit::Kit;
using lane_kit::Stats;

TEST(Character2, WalksRightAndStopsForAGuardianAhead) {
    Kit kit;
    auto& v = kit.enemy({-3, 0, 0}, {.speedtrue = 2});
    kit.frames(30);
    EXPECT_NEAR(v.object().position().x, -3 + 2 * 0.5f, 1e-3);
    auto& g = kit.guardian({0, 0, 0}, {.ray = 0});
    kit.frames(60);
    EXPECT_FALSE(v.MyAttack2->readyToWalk);
    EXPECT_EQ(v.speed, 0);
    EXPECT_NEAR(g.object().position().x - 0.4f - v.object().position().x, v.RayRange, 0.04f);
}

TEST(Character2, WalksOnPastAnotherVoidUnitsSensorButNotThroughItsBody) {
    // A Void sensor on the ray's line (sensors of real templates ride below it): walk on.
    Kit kit;
    auto& v = kit.enemy({0, 0, 0}, {.speedtrue = 1});
    auto& ahead = kit.enemy({1.5f, 0, 0}, {}, "Void2");
    kit.frames(1);
    // The body ahead keeps the walking state as it is...
    EXPECT_TRUE(v.MyAttack2->readyToWalk);
    v.MyAttack2->readyToWalk = false;
    kit.frames(1);
    EXPECT_FALSE(v.MyAttack2->readyToWalk);
    // ...while a sensor ahead, nearer than the body, lets it walk on.
    kit.area("LooseSensor", "SensorAttackvoid", {0.9f, 0, 0}, {0.3f, 0.3f, 0});
    kit.frames(1);
    EXPECT_TRUE(v.MyAttack2->readyToWalk);
    (void)ahead;
}

// A Guardian 1.5 to the Void unit's right: each sees the other within its ray and stands.
struct Facing {
    Kit kit;
    game::Character2& v = kit.enemy({0, 0, 0}, {.hp = 100});
    game::Character1& g;
    host::GameObject& g_sensor;
    explicit Facing(Stats guardian_stats)
        : g(kit.guardian({1.5f, 0, 0}, guardian_stats)), g_sensor(*Kit::sensor_of(g.object())) {}
    // The Guardian sensor into the Void unit's body and back out.
    void thrust() {
        g_sensor.transform().position.x = 1.3f;
        kit.frames(1);
        g_sensor.transform().position.x = 0.55f;
        kit.frames(1);
    }
};

TEST(Character2, ShowsTheStrikingSensorsDamageAboveItself) {
    Facing f({.damage = 20, .fire = true});
    f.v.Earth = true;  // fire beats earth: 26 a hit
    f.kit.frames(3);
    ASSERT_TRUE(f.g.MyAttack->readyToTakedam);
    f.thrust();
    // The number reads the sensor's damage as it stands when the unit hears of the contact: this
    // hit's, or the previous hit's if the host told the unit first.
    host::GameObject* first = f.kit.first("NumberOnVoid");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(first->require<game::ShowDamage>().damage, f.v.TotalDam);
    EXPECT_TRUE(f.v.TotalDam == 0 || f.v.TotalDam == 26) << f.v.TotalDam;
    f.thrust();
    EXPECT_EQ(f.v.hp, 100 - 26 - 26);
    EXPECT_EQ(f.v.TotalDam, 26);
    EXPECT_EQ(f.kit.count("NumberOnVoid"), 2u);
    EXPECT_EQ(f.v.Showdamage->damage, 26) << "written on the template before the copy";
}

TEST(Character2, AWalkingGuardiansSensorBrushingPastShowsNoNumberAndDealsNothing) {
    // The Guardian walks into the Void unit: its ray is too short to stop it before its sensor
    // enters. A walking sensor strikes for 0 but still flashes and sounds.
    Kit kit;
    auto& v = kit.enemy({0, 0, 0}, {.hp = 100, .ray = 0, .earth = true});
    auto& g = kit.guardian({2, 0, 0}, {.damage = 20, .speedtrue = 3, .ray = 0.01f, .fire = true});
    auto& sound = Kit::sensor_of(g.object())->require<host::SoundSource>();
    kit.frames(40);
    EXPECT_GE(kit.count("HitOnVoid"), 1u);
    EXPECT_GE(sound.plays, 1);
    EXPECT_EQ(kit.count("NumberOnVoid"), 0u);
    EXPECT_EQ(v.hp, 100);
}

}  // namespace
