// unit_templates.h: the lane's unit templates, shared by every scene with a lane (the lane test and
// the battle). A unit is a body area with its body and weapon pictures, an attack sensor, a health
// bar and two markers; its walk clip bobs the body and its attack clip thrusts the sensor (and the
// weapon picture with it) forward into the target and back, one hit per thrust. The templates the
// units copy (damage numbers, element markers, hit and death effects) are made here too.
// The numbers (hit points, damage, speeds, ray ranges, elements, the attack clip) come from a
// tuning file: see apply_unit_tuning. How a unit looks (UnitLook, look_of, centre_above_feet) is
// content/presentation/unit_look.h, which the pages that show a unit read too.
#pragma once

#include <string>
#include <vector>

#include "content/presentation/unit_look.h"
#include "content/tuning/tuning.h"
#include "host/scene.h"

namespace content {

// Templates that units and sensors of both sides copy.
struct LaneEffects {
    host::GameObject* number_on_void = nullptr;      // ShowDamage: over Void units and the enemy castle
    host::GameObject* number_on_guardian = nullptr;  // ShowDamage2: over Guardians and the player's castle
    host::GameObject* weak = nullptr;                // element markers the sensors hold but never show
    host::GameObject* strong = nullptr;
    host::GameObject* hit_on_void = nullptr;  // a Guardian's strike
    host::GameObject* hit_on_guardian = nullptr;
    host::GameObject* guardian_death = nullptr;
    host::GameObject* void_death = nullptr;
};
LaneEffects make_lane_effects(host::Scene& scene);

struct UnitParts {
    std::string name;
    float scale = 1;
    host::GameObject* root = nullptr;  // the template: area, animator, unit behaviour
    host::GameObject* body = nullptr;
    host::GameObject* weapon = nullptr;  // a child of the body, so the walk bob carries it
    host::GameObject* sensor = nullptr;
    host::GameObject* health_bar = nullptr;
    host::GameObject* damage_box = nullptr;
    host::GameObject* element_box = nullptr;
};

// A Guardian template: tag "Guardian", a Character1 and its SenSorAttack wired to each other, to
// the effects and to the hit sound. It faces +x like its pictures: copies are placed turned by
// {0, 180, 0} so that they look and walk toward world -x.
UnitParts make_guardian(host::Scene& scene, const std::string& name, const UnitLook& look,
                        const LaneEffects& fx);

// A Void template: tag "Void", a Character2 and its SenSorAttack2, facing +x, placed unrotated.
UnitParts make_void(host::Scene& scene, const std::string& name, const UnitLook& look, const LaneEffects& fx);

// Takes the tuning into the scene: reads each unit's `NAME.Motion.attack_period` (seconds per
// hit) and `NAME.Motion.reach` (how far the attack thrusts the sensor, world units), writes every
// other line into its field (the whole scene: castles, spawners... included), gives the units
// their clips, checks that each unit's attack can reach what its ray finds, and starts each health
// bar at its unit's hit points. Problems are reported through the tuning's messages. With
// `TuningReach::units`, only the lines of `units` are written, each to the unit given: for a scene
// that holds a battle's units without its castles and spawners, or several sets of them
// (stage_roster.h).
enum class TuningReach { whole_scene, units };
void apply_unit_tuning(host::Scene& scene, Tuning& tuning, const std::vector<UnitParts*>& units,
                       TuningReach reach = TuningReach::whole_scene);

}  // namespace content
