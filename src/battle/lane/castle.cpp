// castle.cpp: the reflection entry of the enemy castle.
#include "battle/lane/castle.h"

HOST_REGISTER(game::Castle);
