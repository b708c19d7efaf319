// team_slots.cpp: the team slots' steps, finding a slot by name and reading it through its own class.
#include "meta/team_slots.h"

#include "meta/slot_card.h"
#include "meta/slot_card2.h"
#include "meta/slot_card3.h"
#include "meta/slot_card4.h"
#include "meta/slot_card5.h"

namespace game {

void TeamSlotCard::activate() {
    shown_picture(object()) = OriginPic;
}

// The slot that is emptied is the one on the object named "Slot" k, whichever object was pressed.
void TeamSlotCard::pressed() {
    TeamSlotCard& slot = team_slots::slot_fields(team_slots::find_slot(scene(), slot_), slot_);
    const int32_t n = slot.No;
    if (n < 1 || n > 4) return;
    shown_picture(slot.object()) = slot.OriginPic;
    slot.isfull = false;
    slot.No = 0;
    element(slot.CarD, n - 1, "CarD").get().set_active(true);
}

namespace team_slots {

host::GameObject& find_slot(host::Scene& scene, int k) {
    const std::string name = "Slot" + std::to_string(k);
    if (host::GameObject* o = scene.find(name)) return *o;
    throw host::SetupError("no active object named \"" + name + "\"");
}

TeamSlotCard& slot_fields(host::GameObject& slot_object, int k) {
    switch (k) {
        case 1:
            return slot_object.require<SlotCard>();
        case 2:
            return slot_object.require<SlotCard2>();
        case 3:
            return slot_object.require<SlotCard3>();
        case 4:
            return slot_object.require<SlotCard4>();
        case 5:
            return slot_object.require<SlotCard5>();
        default:
            throw host::SetupError("there is no team slot " + std::to_string(k));
    }
}

}  // namespace team_slots

}  // namespace game
