// summon_hint.h: the first battle's coach mark, for a player who has never summoned. Once the
// battle has run for `delay` seconds (the opening dialogue holds it still), the caption shows over
// the card bar and an arrow bobs over the leftmost card the mana pays; both go for good when the
// first Guardian takes the lane. A team without a card shows none. The battle scene adds it on
// stage 1 only. Depends on host/ and the battle's card slots and mana pool.
#pragma once

#include <vector>

#include "battle/flow/mana_regen.h"
#include "host/behaviour.h"

namespace content {

class SummonHint final : public host::Behaviour {
public:
    std::vector<host::Ref<host::GameObject>> cards;  // the card slots, left to right
    host::Ref<game::ManaRegen> mana;
    host::Ref<host::GameObject> pointer;  // the arrow: a widget anchored as the cards are
    host::Ref<host::GameObject> caption;
    float delay = 2;      // seconds of battle before the hint first shows
    float lift = 24;      // the arrow's gap above the card's top edge, in reference pixels
    float bob = 18;       // how far the arrow bobs, in reference pixels
    bool done = false;    // set once a Guardian is on the lane: the hint stays hidden
    float shown_for = 0;  // seconds of battle so far (the arrow bobs with it)

    void activate() override;
    void update() override;

private:
    host::GameObject* target() const;  // the leftmost card the pool pays now, if any
    bool holds_a_card() const;
};
HOST_FIELDS(SummonHint, cards, mana, pointer, caption, delay, lift, bob, done, shown_for);

}  // namespace content
