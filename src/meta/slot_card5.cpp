// slot_card5.cpp: team slot 5; the rules shared by all five slots are in team_slots.h.
#include "meta/slot_card5.h"

#include "meta/team_slots.h"

namespace game {

void SlotCard5::activate() {
    team_slots::show_empty(*this);
}

void SlotCard5::pressed() {
    team_slots::press<SlotCard5>(scene(), 5);
}

}  // namespace game

HOST_REGISTER(game::SlotCard5);
