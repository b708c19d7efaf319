// Tests of what the units of both sides share, one typed suite over Character1 and Character2: what
// the look-ahead ray reacts to (each side with its own table, for the sides differ: a Void unit
// walks on past another Void sensor, a Guardian does not), and a unit made without hit points
// dying in its first frame and leaving its death effect.
#include "battle/lane/lane_unit.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "lane_kit.h"

namespace {

using lane_kit::Kit;
using lane_kit::Stats;

struct RayCase {
    const char* tag;  // what stands on the lane; "" for nothing
    float x;          // where (the unit stands at 0 and faces the way it walks)
    bool from_walking;
    bool from_attacking;
};

struct Guardians {
    using Side = game::GuardianSide;
    static game::Character1& make(Kit& kit, host::Vec3 at, Stats st = {}) { return kit.guardian(at, st); }
    // Its ray stops it for Void units and the enemy castle only.
    static std::vector<RayCase> rays() {
        return {
            {"", 0, true, true},
            {"Void", -1.0f, false, false},
            {"Castle", -1.0f, false, false},
            {"Guardian", -1.0f, true, false},
            {"MyCastle", -1.0f, true, false},
            {"SensorAttackvoid", -1.0f, true, false},
            {"SensorAttack", -1.0f, true, false},
            {"Untagged", -1.0f, true, false},
            {"Void", 1.0f, true, true},   // behind it: the ray looks along its facing, world -x
            {"Void", -2.5f, true, true},  // beyond RayRange
        };
    }
    static constexpr int32_t kFallenHp[] = {0, -5};
    static constexpr host::Vec3 kFallsAt{2, 0.5f, 0};
    static constexpr float kTurnY = 180;  // a Guardian is turned to face -x
    static constexpr const char* kDeath = "GuardianDeath";
    static constexpr const char* kBar = "GuardianBar";
};

struct Voids {
    using Side = game::VoidSide;
    static game::Character2& make(Kit& kit, host::Vec3 at, Stats st = {}) { return kit.enemy(at, st); }
    // Its ray stops it for Guardians and the player's castle, and another Void sensor lets it walk on.
    static std::vector<RayCase> rays() {
        return {
            {"", 0, true, true},
            {"Guardian", 1.0f, false, false},
            {"MyCastle", 1.0f, false, false},
            {"SensorAttackvoid", 1.0f, true, true},
            {"Void", 1.0f, true, false},
            {"Castle", 1.0f, true, false},
            {"SensorAttack", 1.0f, true, false},
            {"Untagged", 1.0f, true, false},
            {"Guardian", -1.0f, true, true},  // behind it
            {"Guardian", 2.5f, true, true},   // beyond RayRange
        };
    }
    static constexpr int32_t kFallenHp[] = {0, -1};
    static constexpr host::Vec3 kFallsAt{-2, 0.25f, 0};
    static constexpr float kTurnY = 0;
    static constexpr const char* kDeath = "VoidDeath";
    static constexpr const char* kBar = "VoidBar";
};

template <class Units>
struct LaneUnitTest : ::testing::Test {};

using Sides = ::testing::Types<Guardians, Voids>;
TYPED_TEST_SUITE(LaneUnitTest, Sides);

TYPED_TEST(LaneUnitTest, WhatTheRayStopsItFor) {
    for (const RayCase& c : TypeParam::rays()) {
        Kit kit;
        auto& unit = TypeParam::make(kit, {0, 0, 0});
        if (*c.tag) kit.area("Thing", c.tag, {c.x, 0, 0});
        kit.frames(1);
        auto& sensor = TypeParam::Side::sensor_of(unit).get();
        EXPECT_EQ(sensor.readyToWalk, c.from_walking) << c.tag << " at " << c.x << ", walking";
        if (!c.from_walking) {
            EXPECT_EQ(unit.speed, 0) << c.tag;
        }
        sensor.readyToWalk = false;
        kit.frames(1);
        EXPECT_EQ(sensor.readyToWalk, c.from_attacking) << c.tag << " at " << c.x << ", attacking";
    }
}

TYPED_TEST(LaneUnitTest, AUnitCreatedWithoutHitPointsDiesInItsFirstFrameLeavingItsEffect) {
    const host::Vec3 at = TypeParam::kFallsAt;
    for (int32_t hp : TypeParam::kFallenHp) {
        Kit kit;
        auto& unit = TypeParam::make(kit, at, {.hp = hp});
        host::ObjectId id = unit.object().id();
        kit.frames(1);
        EXPECT_EQ(host::resolve(id), nullptr) << hp;
        host::GameObject* effect = kit.first(TypeParam::kDeath);
        ASSERT_NE(effect, nullptr) << hp;
        EXPECT_NEAR(effect->position().x, at.x, 1e-5);
        EXPECT_NEAR(effect->position().y, at.y, 1e-5);
        EXPECT_EQ(effect->rotation().y, TypeParam::kTurnY);  // the unit's own rotation
        kit.frames(200);
        EXPECT_EQ(kit.count(TypeParam::kDeath), 1u) << "the unit never removes its death effect";
        EXPECT_EQ(kit.count(TypeParam::kBar), 0u);
    }
}

}  // namespace
