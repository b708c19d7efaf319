// widgets.cpp: the reflection entries of the scene's pictures, texts and canvas widgets (their
// classes are all in widgets.h).
#include "host/widgets.h"

HOST_REGISTER(host::Sprite, host::Widget, host::Image, host::Text, host::Slider, host::Button);
