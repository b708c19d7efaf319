// widgets.cpp: the reflection entries of the scene's pictures, texts and canvas widgets (their
// classes are all in widgets.h).
#include "host/widgets.h"

HOST_REGISTER(host::Sprite);
HOST_REGISTER(host::Widget);
HOST_REGISTER(host::Image);
HOST_REGISTER(host::Text);
HOST_REGISTER(host::Slider);
HOST_REGISTER(host::Button);
