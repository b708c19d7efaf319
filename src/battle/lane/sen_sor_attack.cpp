// sen_sor_attack.cpp: the reflection entry of the Guardian sensor.
#include "battle/lane/sen_sor_attack.h"

HOST_REGISTER(game::SenSorAttack);
