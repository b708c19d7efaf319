// lane_sides.h: what tells the lane's two sides apart, for the roles written once for both sides
// (the castle, the damage number, the attack sensor and the unit). The Guardians are the player's
// side and walk toward world -x; the Void are the enemy's and walk toward +x. Each side names its
// classes, its tags, its numbers' drift, the fields that are named differently on its two sides,
// and the few ways its steps differ, which are the battle's rules and are kept as they are.
// Depends on nothing; the classes it names are declared only.
#pragma once

namespace game {

class Character1;
class Character2;
class SenSorAttack;
class SenSorAttack2;
class Castle;
class MyCastle;
class ShowDamage;
class ShowDamage2;

struct VoidSide;

// The player's side.
struct GuardianSide {
    using Enemy = VoidSide;
    using UnitT = Character1;
    using SensorT = SenSorAttack;
    using CastleT = MyCastle;
    using NumberT = ShowDamage2;  // the number shown over this side's units and castle

    static constexpr const char* kUnitTag = "Guardian";
    static constexpr const char* kSensorTag = "SensorAttack";
    static constexpr const char* kCastleTag = "MyCastle";

    static constexpr float kWalkX = -1;                     // the world x a unit walks toward
    static constexpr float kDriftX = 0.3f, kDriftY = 0.3f;  // a number's drift per second

    // The sensor strikes whatever its unit is doing.
    static constexpr bool kStrikesOnlyStanding = false;
    // Felling the enemy castle ends the battle in victory, the unit left as it is.
    static constexpr const char* kEnding = "PauseMenu.Ending";
    static constexpr bool kWalksOnAfterCastleFalls = false;
    // A ray that meets one of the side's own sensors changes nothing.
    static constexpr bool kWalksPastOwnSensors = false;

    static auto& sensor_of(auto& unit) { return unit.MyAttack; }
    static auto& owner_of(auto& sensor) { return sensor.MyCharacter; }
    static auto& hit_sound_of(auto& sensor) { return sensor.SoundEff; }
    static auto& hit_effect_of(auto& sensor) { return sensor.EffectAttackToVoid; }
};

// The enemy's side, the boss too.
struct VoidSide {
    using Enemy = GuardianSide;
    using UnitT = Character2;
    using SensorT = SenSorAttack2;
    using CastleT = Castle;
    using NumberT = ShowDamage;

    static constexpr const char* kUnitTag = "Void";
    static constexpr const char* kSensorTag = "SensorAttackvoid";
    static constexpr const char* kCastleTag = "Castle";

    static constexpr float kWalkX = 1;
    static constexpr float kDriftX = -0.5f, kDriftY = 0.5f;

    // A Void unit on the move brushes past everything: its sensor strikes only at speed exactly 0.
    static constexpr bool kStrikesOnlyStanding = true;
    // Felling the player's castle ends the battle in defeat, and the unit is set walking.
    static constexpr const char* kEnding = "PauseMenu.BadEnding";
    static constexpr bool kWalksOnAfterCastleFalls = true;
    // Another Void unit's sensor ahead: walk on.
    static constexpr bool kWalksPastOwnSensors = true;

    static auto& sensor_of(auto& unit) { return unit.MyAttack2; }
    static auto& owner_of(auto& sensor) { return sensor.MyCharacter2; }
    static auto& hit_sound_of(auto& sensor) { return sensor.SoundEffvoid; }
    static auto& hit_effect_of(auto& sensor) { return sensor.EffectAttackToGuardian; }
};

}  // namespace game
