// slot_card2.cpp: the reflection entry of team slot 2.
#include "meta/slot_card2.h"

HOST_REGISTER(game::SlotCard2);
