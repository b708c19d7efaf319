// character1.h: a Guardian unit, the player's side (tagged "Guardian"). It walks left toward the
// enemy castle and stands to attack a Void unit or the castle; its steps are LaneUnit's, in
// lane_unit.h. Depends on host/ and battle/lane/lane_unit.h.
#pragma once

#include "battle/lane/lane_unit.h"
#include "host/animator.h"

namespace game {

class HpSlider;

class Character1 final : public LaneUnit<GuardianSide> {
public:
    // What the per-frame step reads comes first, in the behaviour's first two cache lines; the
    // harness lists the fields in the order of HOST_FIELDS below.
    int32_t hp = 0;
    float speed = 0;      // rewritten every frame from the state
    float speedtrue = 0;  // walking speed, world units per second
    float RayRange = 0;
    host::Ref<HpSlider> HealthSlider;
    host::Ref<SenSorAttack> MyAttack;
    host::Ref<host::Animator> animator;
    int32_t damage = 0;                 // per hit, before the element rule
    int32_t manaCost = 0;               // noted on the template only; summoning keeps its own cost
    int32_t walk = 0;                   // unused
    host::Ref<ShowDamage2> Showdamage;  // damage-number template
    host::Ref<host::GameObject> ShowdamageBox;
    host::Ref<host::GameObject> ShowElementBox;  // unused
    int32_t TotalDam = 0;
    bool Fire = false;
    bool Water = false;
    bool Wind = false;
    bool Earth = false;
    host::Ref<host::GameObject> DeadEffect;  // template left where the unit dies
};
HOST_FIELDS(Character1, hp, damage, manaCost, speed, speedtrue, animator, walk, MyAttack, Showdamage,
            ShowdamageBox, ShowElementBox, TotalDam, RayRange, HealthSlider, Fire, Water, Wind, Earth,
            DeadEffect);
HOST_OPERATIONS(Character1, Paitor);

}  // namespace game
