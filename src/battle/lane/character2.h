// character2.h: a Void unit, the enemy side (the boss too). It walks right toward the player's
// castle, looks ahead with a ray, stands and attacks through its sensor when a Guardian or the
// player's castle is in reach, keeps its health bar up to date, shows a damage number when a
// striking Guardian sensor enters it, and leaves its death effect when its hit points run out.
// Its walking or attacking state lives in its sensor's `readyToWalk` and `readyToTakedam`.
#pragma once

#include "host/animator.h"
#include "host/behaviour.h"

namespace game {

class SenSorAttack2;
class ShowDamage;
class HpSlider;

class Character2 final : public host::Behaviour {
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

    void activate() override;
    void update() override;
    void look_ahead() const override {
        HealthSlider.prefetch();
        MyAttack2.prefetch();
        animator.prefetch(3);  // its parameters too: the step sets "Speed"
    }
    void trigger_enter(host::GameObject& other) override;

    // The walking pose: animation parameter "Speed" = 0.
    void Paitor();
};
HOST_FIELDS(Character2, speed, speedtrue, hp, damage, Showdamage, ShowdamageBox, ShowElementBox, TotalDam,
            animator, walk, MyAttack2, RayRange, HealthSlider, Fire, Water, Wind, Earth, DeadEffect);
HOST_OPERATIONS(Character2, Paitor);

}  // namespace game
