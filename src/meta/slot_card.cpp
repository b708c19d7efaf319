// slot_card.cpp: team slot 1; the rules shared by all five slots are in team_slots.h.
#include "meta/slot_card.h"

#include "meta/team_slots.h"

namespace game {

void SlotCard::activate() {
    team_slots::show_empty(*this);
}

void SlotCard::pressed() {
    team_slots::press<SlotCard>(scene(), 1);
}

}  // namespace game

HOST_REGISTER(game::SlotCard);
