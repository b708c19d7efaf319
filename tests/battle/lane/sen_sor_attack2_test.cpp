// Tests of the Void attack sensor: it strikes only while its unit's speed is exactly 0, and the
// player's castle's fall ends the battle in defeat. One hit per entry with the element rule and a
// kill at exactly 0 are tested with the Guardian sensor's, in lane_sensor_test.cpp.
#include "battle/lane/sen_sor_attack2.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/flow/pause_menu.h"
#include "battle/lane/my_castle.h"
#include "lane_kit.h"

namespace {

using lane_kit::Kit;
using lane_kit::Stats;

// A Void unit standing at 0 facing +x with a target 1.5 to its right, in reach of its ray.
struct Striker {
    Kit kit;
    game::Character2& v;
    host::GameObject& sensor_object;
    game::SenSorAttack2& sensor;
    explicit Striker(Stats st)
        : v(kit.enemy({0, 0, 0}, st)),
          sensor_object(*Kit::sensor_of(v.object())),
          sensor(sensor_object.require<game::SenSorAttack2>()) {}
    void in() {
        sensor_object.transform().position.x = 1.3f;
        kit.frames(1);
    }
    void out() {
        sensor_object.transform().position.x = 0.55f;
        kit.frames(1);
    }
    void thrust() { in(), out(); }
};

TEST(SenSorAttack2, WhileItsUnitMovesItIgnoresEveryContact) {
    Kit kit;
    auto& v = kit.enemy({0, 0, 0}, {.damage = 15, .speedtrue = 0.5f, .ray = 0});
    auto& g = kit.guardian({1.5f, 0, 0}, {.hp = 100, .ray = 0});
    auto& castle_object = kit.area("Home", "MyCastle", {0, 2, 0}, {0.4f, 0.4f, 0});
    auto& castle = castle_object.add<game::MyCastle>();
    castle.hp = 5;
    host::GameObject& sensor = *Kit::sensor_of(v.object());
    auto& sound = sensor.require<host::SoundSource>();
    kit.frames(3);
    ASSERT_GT(v.speed, 0);
    sensor.transform().position.x = 1.3f;  // into the Guardian
    kit.frames(1);
    sensor.transform().position = {0, 2, 0};  // into the castle
    kit.frames(1);
    EXPECT_EQ(sound.plays, 0);
    EXPECT_EQ(kit.count("HitOnGuardian"), 0u);
    EXPECT_EQ(g.hp, 100);
    EXPECT_EQ(castle.hp, 5);
}

TEST(SenSorAttack2, AtSpeedZeroEvenAWalkingUnitsSensorStrikesForItsBaseOfZero) {
    // Walking with no walking speed: speed is exactly 0, so the gate lets the contact through, but
    // the base damage of a walking unit is 0.
    Striker s({.damage = 15, .ray = 0, .water = true});
    auto& g = s.kit.guardian({1.5f, 0, 0}, {.hp = 100, .ray = 0, .fire = true});
    s.kit.frames(3);
    s.in();
    EXPECT_EQ(s.kit.count("HitOnGuardian"), 1u);
    EXPECT_EQ(s.sensor.CalculatedDamage, 0);
    EXPECT_EQ(g.hp, 100);
}

TEST(SenSorAttack2, ThePlayersCastleFallingSetsTheSensorWalkingThenEndsTheBattleInDefeat) {
    // The probe steps before the Void unit, so it sees what the contact handling left, and it
    // reads the castle before the castle's removal at the end of the frame.
    Kit kit;
    auto& probe = kit.scene->create("Probe").add<lane_kit::Probe>();
    auto& v = kit.enemy({0, 0, 0}, {.damage = 40, .fire = true});
    host::GameObject& sensor = *Kit::sensor_of(v.object());
    std::vector<bool> seen;
    int32_t last_hp = 0;
    game::PauseMenu& menu = lane_kit::pause_button(kit);
    host::GameObject& c = kit.area("Home", "MyCastle", {1.6f, 0, 0}, {1, 3, 0});
    auto& castle = c.add<game::MyCastle>();
    EXPECT_EQ(castle.hp, 300);  // the castle's own starting value
    castle.hp = 70;
    host::GameObject& bar = kit.scene->create("HomeBar", &c);
    bar.add<host::Slider>();
    auto& hs = bar.add<game::HpSlider>();
    hs.Hpslider = bar;
    hs.health = 70;
    castle.HealthSlider = bar;
    castle.Showdamage = *kit.number_on_guardian;
    castle.ShowdamageBox = c;
    host::Ref<game::MyCastle> castle_ref(castle);
    probe.look = [&] {
        seen.push_back(v.MyAttack2->readyToWalk);
        if (auto* mc = castle_ref.try_get()) last_hp = mc->hp;
    };
    kit.frames(3);
    auto thrust_in = [&] {
        sensor.transform().position.x = 1.3f;
        kit.frames(1);
    };
    thrust_in();
    EXPECT_EQ(last_hp, 30) << "castles take the base damage";
    EXPECT_FALSE(seen.back());
    EXPECT_FALSE(menu.BadEndMenuUI->active_self());
    sensor.transform().position.x = 0.55f;
    kit.frames(1);
    thrust_in();
    EXPECT_EQ(last_hp, -10);
    EXPECT_TRUE(seen.back());
    EXPECT_TRUE(menu.BadEndMenuUI->active_self());
    EXPECT_EQ(kit.engine.time_scale(), 0);
    EXPECT_EQ(kit.count("Home"), 0u);
}

}  // namespace
