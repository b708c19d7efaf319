// summon_hint.cpp: the first battle's coach mark; see summon_hint.h.
#include "content/presentation/summon_hint.h"

#include <cmath>
#include <numbers>

#include "battle/flow/spawn_character.h"
#include "host/game_api.h"
#include "host/widgets.h"

namespace content {

namespace {
constexpr float kBobPeriod = 0.9f;  // seconds
}  // namespace

// Both marks start hidden, so neither shows before update() has counted `delay` seconds.
void SummonHint::activate() {
    pointer->set_active(false);
    caption->set_active(false);
}

host::GameObject* SummonHint::target() const {
    for (const host::Ref<host::GameObject>& card : cards) {
        const auto* slot = card ? card->get<game::SpawnCharacter>() : nullptr;
        // A slot with manacost 0 counts as holding no card. One that is cooling down or costs more
        // than the pool has is passed over, so the arrow can point at a later card.
        if (slot && slot->manacost > 0 && !slot->IsCooldown && mana->mana >= slot->manacost) return &*card;
    }
    return nullptr;
}

// Ignores cooldown and mana, unlike target(): the caption stays up while the arrow disappears
// because no card can be paid for yet.
bool SummonHint::holds_a_card() const {
    for (const host::Ref<host::GameObject>& card : cards) {
        const auto* slot = card ? card->get<game::SpawnCharacter>() : nullptr;
        if (slot && slot->manacost > 0) return true;
    }
    return false;
}

void SummonHint::update() {
    if (done) return;
    // Tested before the delay, so a Guardian summoned early ends the hint before it ever shows.
    if (find_tag("Guardian")) {
        done = true;
        pointer->set_active(false);
        caption->set_active(false);
        return;
    }
    shown_for += engine().clock().frame_time;
    // A team with no card has nothing to tap: no hint then.
    const bool due = shown_for >= delay && holds_a_card();
    caption->set_active(due);
    host::GameObject* card = due ? target() : nullptr;
    pointer->set_active(card != nullptr);
    if (!card) return;
    // Over the card's top edge, bobbing up and back.
    const host::Vec3 at = card->transform().position;
    const float card_half = card->require<host::Widget>().size.y / 2;
    const float pointer_half = pointer->require<host::Widget>().size.y / 2;
    // The absolute sine gives one hop every 0.9 seconds: with `bob` 18 the arrow is 18 up at 0.45
    // and back down at 0.9.
    const float swing = bob * std::abs(std::sin(std::numbers::pi_v<float> * shown_for / kBobPeriod));
    // y grows downwards, so each subtraction raises the arrow.
    pointer->transform().position = {at.x, at.y - card_half - lift - pointer_half - swing, at.z};
}

}  // namespace content

HOST_REGISTER(content::SummonHint);
