// team_slots.cpp: finding a slot by name and reading it through its own class.
#include "meta/team_slots.h"

#include "meta/slot_card.h"
#include "meta/slot_card2.h"
#include "meta/slot_card3.h"
#include "meta/slot_card4.h"
#include "meta/slot_card5.h"

namespace game::team_slots {

host::GameObject& find_slot(host::Scene& scene, int k) {
    const std::string name = "Slot" + std::to_string(k);
    if (host::GameObject* o = scene.find(name)) return *o;
    throw host::SetupError("no active object named \"" + name + "\"");
}

namespace {
template <class Slot>
SlotFields fields_of(host::GameObject& o) {
    Slot& s = o.require<Slot>();
    return {s.isfull, s.OriginPic, s.No, s.CarD};
}
}  // namespace

SlotFields slot_fields(host::GameObject& slot_object, int k) {
    switch (k) {
        case 1:
            return fields_of<SlotCard>(slot_object);
        case 2:
            return fields_of<SlotCard2>(slot_object);
        case 3:
            return fields_of<SlotCard3>(slot_object);
        case 4:
            return fields_of<SlotCard4>(slot_object);
        case 5:
            return fields_of<SlotCard5>(slot_object);
        default:
            throw host::SetupError("there is no team slot " + std::to_string(k));
    }
}

}  // namespace game::team_slots
