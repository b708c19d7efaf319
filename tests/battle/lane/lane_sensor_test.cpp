// Tests of what the attack sensors of both sides share, one typed suite over SenSorAttack and
// SenSorAttack2: each entry of the sensor's area into an enemy unit is one hit through the element
// rule, with its sound and its hit effect at the target, and staying inside deals nothing more; a
// hit that leaves exactly 0 kills, and the striker walks on.
// What the sides do differently (a Void sensor strikes only at speed 0; each castle's fall) is
// tested in each sensor's own file.
#include "battle/lane/lane_sensor.h"

#include <gtest/gtest.h>

#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "lane_kit.h"

namespace {

using lane_kit::Kit;
using lane_kit::Stats;

// A fire Guardian striking an earth Void unit: fire beats earth, 20 + 30 % = 26 a hit.
struct GuardianStrikes {
    using Side = game::GuardianSide;
    static game::Character1& striker(Kit& kit) {
        return kit.guardian({0, 0, 0}, {.damage = 20, .fire = true});
    }
    static game::Character2& target(Kit& kit) {
        auto& v = kit.enemy({-1.5f, 0.1f, 0}, {.hp = 100, .ray = 0, .earth = true});
        v.object().set_rotation({0, 180, 0});
        return v;
    }
    static constexpr host::Vec3 kTargetAt{-1.5f, 0.1f, 0};
    static constexpr int32_t kDealt = 26;
    static constexpr const char* kHit = "HitOnVoid";
    // Exactly the hit points of one blow, 26.
    static game::Character1& killer(Kit& kit) {
        return kit.guardian({0, 0, 0}, {.damage = 20, .speedtrue = 1, .fire = true});
    }
    static game::Character2& victim(Kit& kit) {
        return kit.enemy({-1.5f, 0, 0}, {.hp = 26, .ray = 0, .earth = true});
    }
    static constexpr const char* kDeath = "VoidDeath";
};

// An earth Void unit striking a fire Guardian: earth against fire loses 30 %, 15 - 4 = 11 a hit.
struct VoidStrikes {
    using Side = game::VoidSide;
    static game::Character2& striker(Kit& kit) { return kit.enemy({0, 0, 0}, {.damage = 15, .earth = true}); }
    static game::Character1& target(Kit& kit) {
        return kit.guardian({1.5f, 0, 0}, {.hp = 100, .ray = 0, .fire = true});  // turned 180 by the kit
    }
    static constexpr host::Vec3 kTargetAt{1.5f, 0, 0};
    static constexpr int32_t kDealt = 11;
    static constexpr const char* kHit = "HitOnGuardian";
    // Water beats fire: 10 + 30 % = 13, exactly the hit points.
    static game::Character2& killer(Kit& kit) {
        return kit.enemy({0, 0, 0}, {.damage = 10, .speedtrue = 1, .water = true});
    }
    static game::Character1& victim(Kit& kit) {
        return kit.guardian({1.5f, 0, 0}, {.hp = 13, .ray = 0, .fire = true});
    }
    static constexpr const char* kDeath = "GuardianDeath";
};

template <class Strikes>
struct LaneSensorTest : ::testing::Test {};

using Sides = ::testing::Types<GuardianStrikes, VoidStrikes>;
TYPED_TEST_SUITE(LaneSensorTest, Sides);

TYPED_TEST(LaneSensorTest, EachEntryIntoAnEnemyUnitIsOneHitThroughTheElementRule) {
    Kit kit;
    auto& unit = TypeParam::striker(kit);
    host::GameObject& sensor_object = *Kit::sensor_of(unit.object());
    auto& sensor = TypeParam::Side::sensor_of(unit).get();
    auto& target = TypeParam::target(kit);
    auto& sound = sensor_object.template require<host::SoundSource>();
    // The sensor's thrust, in the unit's own axes: into the target's area and back out.
    auto in = [&] {
        sensor_object.transform().position.x = 1.3f;
        kit.frames(1);
    };
    auto out = [&] {
        sensor_object.transform().position.x = 0.55f;
        kit.frames(1);
    };
    kit.frames(3);  // the ray stops it; then it attacks
    ASSERT_EQ(unit.speed, 0);
    in();
    EXPECT_EQ(sensor.CalculatedDamage, TypeParam::kDealt);
    EXPECT_EQ(target.hp, 100 - TypeParam::kDealt);
    EXPECT_EQ(sound.plays, 1);
    EXPECT_EQ(sound.last_clip.name, "hit");
    host::GameObject* flash = kit.first(TypeParam::kHit);
    ASSERT_NE(flash, nullptr);
    EXPECT_NEAR(flash->position().x, TypeParam::kTargetAt.x, 1e-5);
    EXPECT_NEAR(flash->position().y, TypeParam::kTargetAt.y, 1e-5);
    EXPECT_EQ(flash->rotation().y, 180) << "the effect takes the target's rotation";
    // Staying inside deals nothing more.
    kit.frames(30);
    EXPECT_EQ(target.hp, 100 - TypeParam::kDealt);
    out();
    in(), out();
    EXPECT_EQ(target.hp, 100 - 2 * TypeParam::kDealt);
    EXPECT_EQ(sound.plays, 2);
    EXPECT_EQ(kit.count(TypeParam::kHit), 2u);
    EXPECT_FALSE(sensor.readyToWalk);
}

TYPED_TEST(LaneSensorTest, AHitThatLeavesExactlyZeroKillsAndTheUnitWalksOn) {
    Kit kit;
    auto& unit = TypeParam::killer(kit);
    host::GameObject& sensor_object = *Kit::sensor_of(unit.object());
    auto& sensor = TypeParam::Side::sensor_of(unit).get();
    host::ObjectId id = TypeParam::victim(kit).object().id();
    kit.frames(3);
    ASSERT_EQ(unit.speed, 0);
    sensor_object.transform().position.x = 1.3f;
    kit.frames(1);
    // The struck unit's own step saw 0 in the same frame: it is gone, its death effect stays.
    EXPECT_EQ(host::resolve(id), nullptr);
    EXPECT_EQ(kit.count(TypeParam::kDeath), 1u);
    // Until the end of that frame the ray still found the dead unit and stopped the striker
    // again; now it finds nothing, and from the next step on the striker walks.
    kit.frames(1);
    EXPECT_TRUE(sensor.readyToWalk);
    kit.frames(1);
    EXPECT_EQ(unit.speed, 1);
}

}  // namespace
