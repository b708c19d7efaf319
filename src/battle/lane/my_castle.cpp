// my_castle.cpp: the reflection entry of the player's castle.
#include "battle/lane/my_castle.h"

HOST_REGISTER(game::MyCastle);
