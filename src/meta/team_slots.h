// team_slots.h: what the five team slot classes share, and how other behaviours reach a slot.
// Slot k sits on the object named "Slot" k and is read and written through its own class
// (SlotCard for slot 1, SlotCard2 to SlotCard5 for slots 2 to 5).
// Depends on host/ and meta/scene_parts.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/scene.h"
#include "meta/scene_parts.h"

namespace game::team_slots {

constexpr int kSlots = 5;

// The active object of slot k; its absence is a set-up error.
host::GameObject& find_slot(host::Scene& scene, int k);

// The fields of slot k, in that slot's own class.
struct SlotFields {
    bool& isfull;
    host::Picture& OriginPic;
    int32_t& No;
    std::vector<host::Ref<host::GameObject>>& CarD;
};
SlotFields slot_fields(host::GameObject& slot_object, int k);

// Set-up of a slot: it shows the empty picture.
template <class Slot>
void show_empty(Slot& slot) {
    shown_picture(slot.object()) = slot.OriginPic;
}

// Press on slot k: a held card goes back to the inventory and the slot empties.
template <class Slot>
void press(host::Scene& scene, int k) {
    Slot& slot = find_slot(scene, k).require<Slot>();
    const int32_t n = slot.No;
    if (n < 1 || n > 4) return;
    shown_picture(slot.object()) = slot.OriginPic;
    slot.isfull = false;
    slot.No = 0;
    element(slot.CarD, n - 1, "CarD").get().set_active(true);
}

}  // namespace game::team_slots
