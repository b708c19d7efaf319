// slot_card4.cpp: the reflection entry of team slot 4.
#include "meta/slot_card4.h"

HOST_REGISTER(game::SlotCard4);
