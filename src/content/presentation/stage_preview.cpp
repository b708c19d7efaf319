// stage_preview.cpp: read when the page is built and again when it opens: a stage's set-up does not
// change while its preview shows.
#include "content/presentation/stage_preview.h"

#include <algorithm>

#include "battle/lane/character2.h"
#include "content/presentation/element_badge.h"
#include "content/presentation/stage_counters.h"
#include "content/presentation/unit_look.h"
#include "meta/scene_parts.h"

namespace content {

// Rebuilds the whole preview from the stage set-up: the distinct units fill the entries from the
// front, the shown entries are centred, and the Guardian marks follow from the same unit list.
// `sent` and `counters` are cleared first because this runs more than once. `stages` must be set.
void StagePreview::show() {
    sent.clear();
    counters.clear();
    std::vector<host::GameObject*> units;
    // Duplicates are found by template pointer, and the order of first sending is kept.
    for (host::GameObject* t : game::templates_sent(*stages))
        if (std::find(units.begin(), units.end(), t) == units.end()) units.push_back(t);

    size_t shown = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        host::GameObject& entry = entries[i].get();
        const bool on = i < units.size();
        entry.set_active(on);
        if (!on) continue;
        ++shown;
        const host::GameObject& unit = *units[i];
        const UnitLook look = look_of(unit);
        game::shown_picture(game::element(bodies, static_cast<int>(i), "bodies").get()) = {look.body};
        host::GameObject& weapon = game::element(weapons, static_cast<int>(i), "weapons").get();
        game::shown_picture(weapon) = {look.weapon};
        // A unit whose look names no weapon has its weapon object hidden, and it is shown again
        // when a later unit has one.
        weapon.set_active(!look.weapon.empty());
        const auto* v = unit.get<game::Character2>();
        game::shown_picture(game::element(icons, static_cast<int>(i), "icons").get()) = {
            v ? element_icon(game::flags_of(*v)) : ""};
        const auto& list = stages->ListEnemy;
        const auto at = std::find_if(list.begin(), list.end(), [&](const host::Ref<host::GameObject>& r) {
            return r.object() == &unit;
        });
        // For a unit that is not in the list this is the list's size, which lies past the end of a
        // `names` of equal length, so the label falls back to the template's name.
        const size_t k = static_cast<size_t>(at - list.begin());
        game::element(labels, static_cast<int>(i), "labels")->text =
            k < names.size() ? names[k] : unit.name();
        sent.push_back(unit.name());
    }
    // Centres the row on zero: three entries 200 apart stand at -200, 0 and 200, two at -100 and
    // 100.
    for (size_t i = 0; i < shown; ++i)
        entries[i]->transform().position.x =
            (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * spacing;
    // Three entries 200 apart with a padding of 20 make the plate 640 wide.
    if (auto* plate = object().get<host::Widget>(); plate && shown > 0 && padding > 0)
        plate->size.x = static_cast<float>(shown) * spacing + 2 * padding;

    const std::vector<size_t> beat = counter_guardians(units, guardians);
    for (size_t k = 0; k < marks.size(); ++k) {
        const bool on = std::find(beat.begin(), beat.end(), k) != beat.end();
        marks[k]->set_active(on);
    }
    // Card numbers start at 1, so index 0 is stored as card 1.
    for (size_t k : beat) counters.push_back(static_cast<int32_t>(k + 1));
    object().set_active(shown > 0);
}

}  // namespace content

HOST_REGISTER(content::StagePreview);
