// slot_card3.cpp: the reflection entry of team slot 3.
#include "meta/slot_card3.h"

HOST_REGISTER(game::SlotCard3);
