// show_damage2.cpp: the reflection entry of the number over the Guardian side.
#include "battle/lane/show_damage2.h"

HOST_REGISTER(game::ShowDamage2);
