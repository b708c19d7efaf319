// show_damage.cpp: the reflection entry of the number over the Void side.
#include "battle/lane/show_damage.h"

HOST_REGISTER(game::ShowDamage);
