// character2.cpp: the reflection entry of the Void unit.
#include "battle/lane/character2.h"

HOST_REGISTER(game::Character2);
