// slot_card4.cpp: team slot 4; the rules shared by all five slots are in team_slots.h.
#include "meta/slot_card4.h"

#include "meta/team_slots.h"

namespace game {

void SlotCard4::activate() {
    team_slots::show_empty(*this);
}

void SlotCard4::pressed() {
    team_slots::press<SlotCard4>(scene(), 4);
}

}  // namespace game

HOST_REGISTER(game::SlotCard4);
