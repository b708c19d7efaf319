// team_slots.h: what the five team slot classes share, and how other behaviours reach a slot.
// Slot k sits on the object named "Slot" k and is read and written through its own class
// (SlotCard for slot 1, SlotCard2 to SlotCard5 for slots 2 to 5), each a TeamSlotCard.
// Depends on host/ and meta/scene_parts.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "meta/scene_parts.h"

namespace game {

// Team slot k. Pressing it while it holds a card empties it and shows that card in the inventory
// again. The five slot classes differ only in their number, and each keeps its own name, which
// scenes and scripts reach it by.
class TeamSlotCard : public host::Behaviour {
public:
    bool isfull = false;                            // the slot holds a card
    host::Picture OriginPic;                        // picture of the empty slot
    int32_t No = 0;                                 // card number held, 1 to 4; 0 when empty
    std::vector<host::Ref<host::GameObject>> CarD;  // inventory card objects; element n - 1 is card n

    void activate() override;  // shows the empty picture
    void pressed() override;   // empties slot k, read through its own class

protected:
    explicit TeamSlotCard(int slot) : slot_(slot) {}

private:
    int slot_;
};

namespace team_slots {

constexpr int kSlots = 5;

// The active object of slot k; its absence is a set-up error.
host::GameObject& find_slot(host::Scene& scene, int k);

// Slot k on its object, through slot k's own class; another class there is a set-up error.
TeamSlotCard& slot_fields(host::GameObject& slot_object, int k);

}  // namespace team_slots

}  // namespace game
