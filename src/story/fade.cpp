// fade.cpp: Fade has no steps of its own; this file keeps the one-class-per-pair layout.
#include "story/fade.h"

HOST_REGISTER(game::Fade);
