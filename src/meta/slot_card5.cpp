// slot_card5.cpp: the reflection entry of team slot 5.
#include "meta/slot_card5.h"

HOST_REGISTER(game::SlotCard5);
