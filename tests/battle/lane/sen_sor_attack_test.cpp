// Tests of the Guardian attack sensor: its base damage follows the owner's state, the previous
// damage when no rule applies, only a kill setting the walking state, and the castle branch that
// ends the battle. One hit per entry with the element rule and a kill at exactly 0 are tested with
// the Void sensor's, in lane_sensor_test.cpp.
#include "battle/lane/sen_sor_attack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/pause_menu.h"
#include "battle/lane/castle.h"
#include "lane_kit.h"

namespace {

using lane_kit::Kit;
using lane_kit::Stats;

// A Guardian standing at 0 facing -x with a target 1.5 to its left, in reach of its ray.
struct Striker {
    Kit kit;
    game::Character1& g;
    host::GameObject& sensor_object;
    game::SenSorAttack& sensor;
    explicit Striker(Stats st)
        : g(kit.guardian({0, 0, 0}, st)),
          sensor_object(*Kit::sensor_of(g.object())),
          sensor(sensor_object.require<game::SenSorAttack>()) {}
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

TEST(SenSorAttack, ItsBaseDamageIsTheOwnersWhileItAttacksAndZeroOtherwise) {
    Striker s({.damage = 17});
    s.kit.frames(1);
    EXPECT_EQ(s.sensor.AttackDamage, 0);  // walking: nothing ahead
    s.kit.enemy({-1.5f, 0, 0}, {.ray = 0});
    s.kit.frames(3);  // the ray stops it; then it attacks
    EXPECT_EQ(s.sensor.AttackDamage, 17);
    s.g.damage = 30;  // a gift may raise it: read every frame
    s.kit.frames(1);
    EXPECT_EQ(s.sensor.AttackDamage, 30);
}

TEST(SenSorAttack, WithoutARuleItDealsItsPreviousDamageAgain) {
    Striker s({.damage = 20, .fire = true});
    auto& plain = s.kit.enemy({-1.5f, 0, 0}, {.hp = 100, .ray = 0});  // no element
    s.kit.frames(3);
    s.thrust();
    EXPECT_EQ(plain.hp, 100) << "0 before the first hit on a unit";
    plain.Earth = true;
    s.thrust();
    EXPECT_EQ(plain.hp, 74);
    plain.Earth = false;
    s.g.damage = 50;  // the base changes, but no rule applies: the previous 26 again
    s.kit.frames(1);
    s.thrust();
    EXPECT_EQ(plain.hp, 48);
    EXPECT_EQ(s.sensor.CalculatedDamage, 26);
    // An attacker without flags likewise.
    s.g.Fire = false;
    plain.Earth = true;
    s.thrust();
    EXPECT_EQ(plain.hp, 22);
}

TEST(SenSorAttack, AKillAndOnlyAKillSetsTheWalkingState) {
    // The probe steps before the Guardian, so it sees what the contact handling left.
    Kit kit;
    auto& probe = kit.scene->create("Probe").add<lane_kit::Probe>();
    auto& g = kit.guardian({0, 0, 0}, {.damage = 20, .fire = true});
    kit.enemy({-1.5f, 0, 0}, {.hp = 30, .ray = 0, .earth = true});
    host::GameObject& sensor = *Kit::sensor_of(g.object());
    std::vector<bool> seen;
    probe.look = [&] { seen.push_back(g.MyAttack->readyToWalk); };
    kit.frames(3);
    sensor.transform().position.x = 1.3f;
    kit.frames(1);  // 30 - 26 = 4: a hit, no kill
    EXPECT_FALSE(seen.back());
    sensor.transform().position.x = 0.55f;
    kit.frames(1);
    sensor.transform().position.x = 1.3f;
    kit.frames(1);  // 4 - 26: the kill
    EXPECT_TRUE(seen.back());
}

TEST(SenSorAttack, AGuardianIsNoTargetForIt) {
    Striker s({.damage = 20});
    s.kit.area("Friend", "Guardian", {-1.5f, 0, 0});
    auto& sound = s.sensor_object.require<host::SoundSource>();
    s.sensor.readyToTakedam = true;
    s.thrust();
    EXPECT_EQ(sound.plays, 0);
    EXPECT_EQ(s.kit.count("HitOnVoid"), 0u);
}

game::Castle& enemy_castle(Kit& kit, host::Vec3 at, int32_t hp) {
    host::GameObject& c = kit.area("EnemyCastle", "Castle", at, {1, 3, 0});
    auto& castle = c.add<game::Castle>();
    castle.hp = hp;
    host::GameObject& bar = kit.scene->create("CastleBar", &c);
    bar.add<host::Slider>();
    auto& hs = bar.add<game::HpSlider>();
    hs.Hpslider = bar;
    hs.health = hp;
    castle.HealthSlider = bar;
    castle.Showdamage = *kit.number_on_void;
    castle.ShowdamageBox = c;
    return castle;
}

TEST(SenSorAttack, ACastleTakesTheBaseDamageAndItsFallEndsTheBattleInVictory) {
    Striker s({.damage = 20, .fire = true});
    game::PauseMenu& menu = lane_kit::pause_button(s.kit);
    auto& castle = enemy_castle(s.kit, {-1.6f, 0, 0}, 30);
    host::Ref<game::Castle> castle_ref(castle);
    int32_t last_hp = castle.hp;
    s.kit.scene->create("Probe").add<lane_kit::Probe>().look = [&] {
        if (auto* c = castle_ref.try_get()) last_hp = c->hp;
    };
    auto& sound = s.sensor_object.require<host::SoundSource>();
    s.kit.frames(3);
    ASSERT_FALSE(s.sensor.readyToWalk);
    s.thrust();
    EXPECT_EQ(castle.hp, 10) << "no element rule on castles";
    EXPECT_EQ(sound.plays, 1);
    EXPECT_EQ(s.kit.count("HitOnVoid"), 0u) << "no hit effect on castles";
    EXPECT_FALSE(menu.EndmenuUI->active_self());
    host::ObjectId id = castle.object().id();
    s.in();
    EXPECT_EQ(last_hp, -10);
    EXPECT_TRUE(menu.EndmenuUI->active_self());
    EXPECT_EQ(s.kit.engine.time_scale(), 0);
    EXPECT_FALSE(s.sensor.readyToWalk) << "the enemy castle's fall leaves the sensor's state alone";
    EXPECT_EQ(host::resolve(id), nullptr);  // the castle removed itself at the end of the frame
}

// The Void sensor sets its unit walking when the player's castle falls; the Guardian's does not.
// The probe steps before the Guardian, so it sees what the contact handling left, before the
// Guardian's own step and its ray set the state again.
TEST(SenSorAttack, TheEnemyCastlesFallLeavesTheWalkingStateAsItWas) {
    Kit kit;
    auto& probe = kit.scene->create("Probe").add<lane_kit::Probe>();
    auto& g = kit.guardian({0, 0, 0}, {.damage = 40, .fire = true});
    host::GameObject& sensor = *Kit::sensor_of(g.object());
    game::PauseMenu& menu = lane_kit::pause_button(kit);
    enemy_castle(kit, {-1.6f, 0, 0}, 30);
    std::vector<bool> seen;
    probe.look = [&] { seen.push_back(g.MyAttack->readyToWalk); };
    kit.frames(3);
    ASSERT_FALSE(g.MyAttack->readyToWalk);
    sensor.transform().position.x = 1.3f;
    kit.frames(1);
    ASSERT_TRUE(menu.EndmenuUI->active_self()) << "the blow felled the castle";
    EXPECT_FALSE(seen.back());
}

TEST(SenSorAttack, AWalkingSensorTouchingACastleDealsNothing) {
    Kit kit;
    auto& g = kit.guardian({0, 0, 0}, {.damage = 20, .ray = 0});
    auto& castle = enemy_castle(kit, {-1.6f, 0, 0}, 300);
    kit.frames(3);
    Kit::sensor_of(g.object())->transform().position.x = 1.3f;
    kit.frames(1);
    EXPECT_EQ(castle.hp, 300);
    EXPECT_EQ(castle.TotalDam, 0);
    EXPECT_EQ(kit.count("NumberOnVoid"), 1u);
}

TEST(SenSorAttack, WithoutAPauseButtonTheCastleStillFallsAndTheGapIsReported) {
    Striker s({.damage = 50});
    host::Ref<game::Castle> castle(enemy_castle(s.kit, {-1.6f, 0, 0}, 30));
    int32_t last_hp = 30;
    s.kit.scene->create("Probe").add<lane_kit::Probe>().look = [&] {
        if (auto* c = castle.try_get()) last_hp = c->hp;
    };
    s.kit.frames(3);
    s.in();
    EXPECT_EQ(last_hp, -20);
    bool reported = false;
    for (const std::string& w : s.kit.engine.log().warnings())
        if (w.find("PauseButton") != std::string::npos) reported = true;
    EXPECT_TRUE(reported);
    EXPECT_EQ(s.kit.engine.time_scale(), 1);
}

}  // namespace
