// take_gift.cpp: the use test, then the cooldown step. The cooldown step clears the arm on every
// frame of the cooldown, so a press made during it is dropped and the player presses again once the
// overlay has emptied. An armed gift without a target skips the cooldown step and waits, armed.
#include "battle/flow/take_gift.h"

#include <string>

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/element_rule.h"
#include "battle/lane/hp_slider.h"
#include "host/game_api.h"
#include "host/scene.h"

namespace game {

namespace {
constexpr int32_t kBurstDamage = 100;
constexpr int32_t kHealAmount = 25;
constexpr float kBarGrowth = 25.0f;
}  // namespace

void TakeGift::activate() {
    VoidTarget = find_tag("Void");
}

void TakeGift::pressed() {
    Canusegift = true;
    engine().log().game("กดได้");
}

void TakeGift::update() {
    if (time().game_time > NextSummon && Canusegift)
        if (!UseGift()) return;
    StepCooldown();
}

bool TakeGift::UseGift() {
    const std::string& picture = object().require<host::Image>().sprite.name;
    if (picture == "gungift_0") {
        host::GameObject* target = find_tag("Void");
        if (!target) return false;
        object().require<host::SoundSource>().play_once(BurstSound);
        scene().instantiate(Gift1.get(), target->position(), target->rotation());
        Character2& unit = target->require<Character2>();
        unit.hp = sub32(unit.hp, kBurstDamage);  // may go below 0: the unit then dies
    } else if (picture == "swordgift (2)_0") {
        host::GameObject* target = find_tag("Guardian");
        if (!target) return false;
        object().require<host::SoundSource>().play_once(HealBuffSound);
        scene().instantiate(Gift2.get(), target->position(), target->rotation());
        Character1& unit = target->require<Character1>();
        unit.hp = wrap32(static_cast<int64_t>(unit.hp) + kHealAmount);
        unit.damage = wrap32(static_cast<int64_t>(unit.damage) + kHealAmount);
        host::Slider& bar = unit.HealthSlider->Hpslider.get();
        bar.set_max(bar.max + kBarGrowth);
    } else {
        return true;  // no effect: the gift stays armed and never acts
    }
    NextSummon = static_cast<float>(time().game_time + CooldownSummon);
    IsCooldown = true;
    return true;
}

void TakeGift::StepCooldown() {
    if (!IsCooldown) return;
    Canusegift = false;
    host::Image& overlay = ImageCooldown.get();
    // A cooldown of no length is over at once; dividing by it would leave the fill at NaN and the
    // slot locked for the rest of the battle.
    if (CooldownSummon > 0) overlay.fill += time().frame_time / CooldownSummon;
    if (CooldownSummon <= 0 || overlay.fill >= 1) {
        overlay.fill = 0;
        IsCooldown = false;
    }
}

}  // namespace game

HOST_REGISTER(game::TakeGift);
