// hit_reader.cpp: the outcome comes from the lane's one element rule, with the same attacker and
// target the sensor gave it.
#include "content/presentation/hit_reader.h"

#include "battle/lane/castle.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/element_rule.h"
#include "battle/lane/my_castle.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "content/presentation/hit_look.h"
#include "host/object.h"

namespace content {

namespace {

// Passes the element outcome of a sensor's contact on to the damage number about to be copied.
// trigger_enter finds which of the two sensor classes shares its object, collects both sides'
// flags and the struck side's number template, and refreshes `kind` and `element` when the rule
// gives an outcome. The stored pair is written to a unit's template either way, so it carries over
// between contacts.
HitElement first_element(const game::ElementFlags& f) {
    if (f.Fire) return HitElement::fire;
    if (f.Water) return HitElement::water;
    if (f.Wind) return HitElement::wind;
    if (f.Earth) return HitElement::earth;
    return HitElement::none;
}

HitKind kind_of(game::ElementOutcome o) {
    switch (o) {
        case game::ElementOutcome::strengthened:
            return HitKind::strengthened;
        case game::ElementOutcome::weakened:
            return HitKind::weakened;
        case game::ElementOutcome::even:
            break;
    }
    return HitKind::even;
}

// The look on a number template, if it has one.
template <class Display>
HitLook* look_on(const host::Ref<Display>& number_template) {
    // A template may be unset or lack a HitLook; both give null, which write() ignores.
    host::GameObject* t = number_template.object();
    return t ? t->get<HitLook>() : nullptr;
}

void write(HitLook* look, int32_t kind, int32_t element) {
    if (!look) return;
    look->kind = kind;
    look->element = element;
}

}  // namespace

void HitReader::trigger_enter(host::GameObject& other) {
    const game::ElementFlags* attacker = nullptr;
    // Holds the flags that `attacker` points to, so it must outlive the branches below. `attacker`
    // staying null means that this contact is not worked out.
    game::ElementFlags owner;
    HitLook* unit_number = nullptr;
    HitLook* castle_number = nullptr;
    game::ElementFlags target;
    // Each branch sets at most one of the two number pointers; a contact with any other tag sets
    // neither and writes nothing.
    if (const auto* sensor = object().get<game::SenSorAttack>()) {
        const auto* self = sensor->MyCharacter.try_get();
        if (!self) return;
        if (other.tag == "Void") {
            const auto* struck = other.get<game::Character2>();
            if (!struck) return;
            owner = game::flags_of(*self);
            attacker = &owner;
            target = game::flags_of(*struck);
            unit_number = look_on(struck->Showdamage);
        } else if (other.tag == "Castle") {
            if (const auto* castle = other.get<game::Castle>()) castle_number = look_on(castle->Showdamage);
        }
    } else if (const auto* sensor2 = object().get<game::SenSorAttack2>()) {
        const auto* self = sensor2->MyCharacter2.try_get();
        if (!self) return;
        // A Void unit on the move brushes past everything: the sensor works nothing out.
        const bool struck_now = self->speed == 0;
        if (other.tag == "Guardian") {
            const auto* struck = other.get<game::Character1>();
            if (!struck) return;
            owner = game::flags_of(*self);
            // The template is still picked up below when the unit moves. After a strengthened fire
            // hit, a contact on the move therefore writes 1 and 1 again.
            if (struck_now) attacker = &owner;
            target = game::flags_of(*struck);
            unit_number = look_on(struck->Showdamage);
        } else if (other.tag == "MyCastle") {
            if (const auto* castle = other.get<game::MyCastle>()) castle_number = look_on(castle->Showdamage);
        }
    }
    // The outcome is empty for a pairing without a rule, and the earlier `kind` and `element` then
    // stay.
    if (attacker)
        if (auto outcome = game::element_outcome(*attacker, target)) {
            kind = static_cast<int32_t>(kind_of(*outcome));
            // An attacker with both Water and Earth set is recorded as water, 2.
            element = static_cast<int32_t>(first_element(*attacker));
        }
    write(unit_number, kind, element);
    // Written out as even and none, because the template keeps its last values until they are
    // overwritten; the sensor's own `kind` and `element` are left alone for its next unit.
    write(castle_number, static_cast<int32_t>(HitKind::even), static_cast<int32_t>(HitElement::none));
}

}  // namespace content

HOST_REGISTER(content::HitReader);
