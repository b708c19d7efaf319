// toggle_look.cpp: the toggle's face; see toggle_look.h.
#include "content/presentation/toggle_look.h"

HOST_REGISTER(content::ToggleLook);
