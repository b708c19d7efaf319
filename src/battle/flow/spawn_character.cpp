// spawn_character.cpp: arming at the press, paying at the summon, and the cooldown overlay.
// The mana test and the payment are apart on purpose: two cards armed before either summons
// both pay, and the pool may go below 0 (the pool copes). A press during the cooldown is
// normally lost, because the overlay's end clears the arm no later than the frame in which the
// slot may summon again.
#include "battle/flow/spawn_character.h"

#include <string_view>

#include "battle/flow/mana_regen.h"
#include "host/clock.h"
#include "host/scene.h"

namespace game {

namespace {

// Picture names of the four cards, compared exactly.
constexpr std::string_view kSkullCard = "สกัล_0";
constexpr std::string_view kZetCard = "เซทท_0";
constexpr std::string_view kNovilCard = "โนวิลTest_0";
constexpr std::string_view kAlexisCard = "อเล็กซิส_0";

constexpr double kSummonDelay = 0.5;  // real seconds: runs on through a pause
// A 2-second cooldown adds 1/120 per frame; 120 of those summed in float stop a hair short of 1.
// Without the slack the overlay would end one frame late, in the very frame the slot may summon
// again, and an armed press would fire instead of being lost.
constexpr float kRoundingSlack = 1e-4f;

}  // namespace

void SpawnCharacter::pressed() {
    CanSummon = find("ManaGroup").require<ManaRegen>().mana >= manacost;
}

void SpawnCharacter::update() {
    if (time().game_time > static_cast<double>(NextSummon) && CanSummon && Summon()) {
        NextSummon = static_cast<float>(time().game_time + static_cast<double>(CooldownSummon));
        IsCooldown = true;
        ManaRegen& pool = find("ManaGroup").require<ManaRegen>();
        pool.mana -= manacost;
    }
    CooldownStep();
}

bool SpawnCharacter::Summon() {
    const std::string_view card = object().require<host::Image>().sprite.name;
    if (card == kSkullCard) {
        start(SpawnSkull());
    } else if (card == kZetCard) {
        ShowAura();
        scene().instantiate(Zet.get(), SpawnLocation2->position(), object().rotation());
    } else if (card == kNovilCard) {
        start(SpawnNoWill());
    } else if (card == kAlexisCard) {
        start(SpawnAlexis());
    } else {
        return false;  // an unknown card accepts presses and never summons
    }
    return true;
}

void SpawnCharacter::CooldownStep() {
    if (!IsCooldown) return;
    host::Image& overlay = ImageCooldown.get();
    overlay.fill += time().frame_time / CooldownSummon;
    if (overlay.fill >= 1.0f - kRoundingSlack) {
        overlay.fill = 0;
        IsCooldown = false;
        CanSummon = false;
    }
}

void SpawnCharacter::ShowAura() {
    const host::GameObject& aura = auraSpawn.get();
    scene().instantiate(aura, auraSpawnLocation->position(), aura.rotation());
}

host::Routine SpawnCharacter::SpawnSkull() {
    return SummonAfterHalfSecond(Skull);
}
host::Routine SpawnCharacter::SpawnNoWill() {
    return SummonAfterHalfSecond(Novil);
}
host::Routine SpawnCharacter::SpawnAlexis() {
    return SummonAfterHalfSecond(Alexis);
}

host::Routine SpawnCharacter::SummonAfterHalfSecond(host::Ref<host::GameObject> unit) {
    object().require<host::SoundSource>().play_once(SummonSound);
    ShowAura();
    co_await host::wait_real(kSummonDelay);
    scene().instantiate(unit.get(), SpawnLocation1->position(), object().rotation());
}

}  // namespace game

HOST_REGISTER(game::SpawnCharacter);
