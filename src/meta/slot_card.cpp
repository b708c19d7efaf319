// slot_card.cpp: the reflection entry of team slot 1.
#include "meta/slot_card.h"

HOST_REGISTER(game::SlotCard);
