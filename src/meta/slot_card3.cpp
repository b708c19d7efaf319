// slot_card3.cpp: team slot 3; the rules shared by all five slots are in team_slots.h.
#include "meta/slot_card3.h"

#include "meta/team_slots.h"

namespace game {

void SlotCard3::activate() {
    team_slots::show_empty(*this);
}

void SlotCard3::pressed() {
    team_slots::press<SlotCard3>(scene(), 3);
}

}  // namespace game

HOST_REGISTER(game::SlotCard3);
