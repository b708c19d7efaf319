// character1.h: a Guardian unit, the player's side. It walks left toward the enemy castle, looks
// ahead with a ray, stands and attacks through its sensor when an enemy or the enemy castle is in
// reach, keeps its health bar up to date, shows a damage number when a striking Void sensor
// enters it, and leaves its death effect when its hit points run out. Its walking or attacking
// state lives in its sensor's `readyToWalk` and `readyToTakedam`.
#pragma once

#include "host/animator.h"
#include "host/behaviour.h"

namespace game {

class SenSorAttack;
class ShowDamage2;
class HpSlider;

class Character1 final : public host::Behaviour {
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

    void activate() override;
    void update() override;
    void look_ahead() const override {
        HealthSlider.prefetch();
        MyAttack.prefetch();
        animator.prefetch(3);  // its parameters too: the step sets "Speed"
    }
    void trigger_enter(host::GameObject& other) override;

    // The walking pose: animation parameter "Speed" = 0.
    void Paitor();
};
HOST_FIELDS(Character1, hp, damage, manaCost, speed, speedtrue, animator, walk, MyAttack, Showdamage,
            ShowdamageBox, ShowElementBox, TotalDam, RayRange, HealthSlider, Fire, Water, Wind, Earth,
            DeadEffect);
HOST_OPERATIONS(Character1, Paitor);

}  // namespace game
