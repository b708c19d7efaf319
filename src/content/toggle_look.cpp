// toggle_look.cpp: the toggle's face; see toggle_look.h.
#include "content/toggle_look.h"

HOST_REGISTER(content::ToggleLook);
