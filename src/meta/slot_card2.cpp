// slot_card2.cpp: team slot 2; the rules shared by all five slots are in team_slots.h.
#include "meta/slot_card2.h"

#include "meta/team_slots.h"

namespace game {

void SlotCard2::activate() {
    team_slots::show_empty(*this);
}

void SlotCard2::pressed() {
    team_slots::press<SlotCard2>(scene(), 2);
}

}  // namespace game

HOST_REGISTER(game::SlotCard2);
