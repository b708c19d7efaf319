// character1.cpp: the reflection entry of the Guardian unit.
#include "battle/lane/character1.h"

HOST_REGISTER(game::Character1);
