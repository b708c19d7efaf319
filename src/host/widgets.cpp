// widgets.cpp: the reflection entries of the scene's pictures, texts and canvas widgets (their
// classes are all in widgets.h), and the one table of picture fields.
#include "host/widgets.h"

namespace host {

const FieldOps kPictureField = kFieldOps<Picture>;

}  // namespace host

HOST_REGISTER(host::Sprite, host::Widget, host::Image, host::Text, host::Slider, host::Button);
