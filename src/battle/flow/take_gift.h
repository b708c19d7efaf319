// take_gift.h: one gift slot of the battle's card bar. A press arms the gift; the slot's per-frame
// step uses it once the cooldown has passed and a target exists. The slot's picture picks the
// effect: "gungift_0" hits one Void unit for 100, "swordgift (2)_0" heals and strengthens one
// Guardian unit by 25 and lengthens its health bar by 25.
// Depends on host/ and the lane's Character1, Character2 and HpSlider.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/sound.h"
#include "host/widgets.h"

namespace game {

class TakeGift final : public host::Behaviour {
public:
    float NextSummon = 0;                  // game time after which the gift may be used again
    float CooldownSummon = 10.0f;          // the gift's cooldown in seconds
    host::Ref<host::Image> ImageCooldown;  // overlay whose fill grows while the cooldown runs
    bool IsCooldown = false;               // the cooldown is running
    bool Canusegift = false;               // a use is armed
    int32_t hp = 0;                        // kept for the scene; the gifts' amounts are fixed
    int32_t damage = 0;                    // kept for the scene; the gifts' amounts are fixed
    host::Ref<host::GameObject> Gift1;     // effect placed on the burst gift's target
    host::Ref<host::GameObject> Gift2;     // effect placed on the heal gift's target
    host::SoundClip BurstSound;
    host::SoundClip HealBuffSound;
    host::Ref<host::GameObject> VoidTarget;  // a Void unit at the start; each use looks anew

    void activate() override;
    void pressed() override;
    void update() override;

private:
    // False when the gift found no target and stays armed for a later frame.
    bool UseGift();
    void StepCooldown();
};
HOST_FIELDS(TakeGift, NextSummon, CooldownSummon, ImageCooldown, IsCooldown, Canusegift, hp, damage, Gift1,
            Gift2, BurstSound, HealBuffSound, VoidTarget);

}  // namespace game
