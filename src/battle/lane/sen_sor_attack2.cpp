// sen_sor_attack2.cpp: the reflection entry of the Void sensor.
#include "battle/lane/sen_sor_attack2.h"

HOST_REGISTER(game::SenSorAttack2);
