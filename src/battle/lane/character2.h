// character2.h: a Void unit, the enemy side, the boss too (tagged "Void"). It walks right toward the
// player's castle, stands to attack a Guardian or the castle, and walks on past another Void unit's
// sensor; its steps are LaneUnit's, in lane_unit.h. Depends on host/ and battle/lane/lane_unit.h.
#pragma once

#include "battle/lane/lane_unit.h"
#include "host/animator.h"

namespace game {

class HpSlider;

class Character2 final : public LaneUnit<VoidSide> {
public:
    // What the per-frame step reads comes first, in the behaviour's first two cache lines; the
    // harness lists the fields in the order of HOST_FIELDS below.
    float speed = 0;      // rewritten every frame from the state; the Void sensor strikes only at 0
    float speedtrue = 0;  // walking speed, world units per second
    int32_t hp = 0;
    float RayRange = 0;
    host::Ref<HpSlider> HealthSlider;
    host::Ref<SenSorAttack2> MyAttack2;
    host::Ref<host::Animator> animator;
    int32_t damage = 0;                // per hit, before the element rule
    host::Ref<ShowDamage> Showdamage;  // damage-number template
    host::Ref<host::GameObject> ShowdamageBox;
    host::Ref<host::GameObject> ShowElementBox;  // unused
    int32_t TotalDam = 0;
    int32_t walk = 0;  // unused
    bool Fire = false;
    bool Water = false;
    bool Wind = false;
    bool Earth = false;
    host::Ref<host::GameObject> DeadEffect;  // template left where the unit dies
};
HOST_FIELDS(Character2, speed, speedtrue, hp, damage, Showdamage, ShowdamageBox, ShowElementBox, TotalDam,
            animator, walk, MyAttack2, RayRange, HealthSlider, Fire, Water, Wind, Earth, DeadEffect);
HOST_OPERATIONS(Character2, Paitor);

}  // namespace game
