// tap_to_spawn.cpp: TapToSpawn has no steps; this file keeps the one-class-per-pair layout.
#include "menus/tap_to_spawn.h"

HOST_REGISTER(game::TapToSpawn);
