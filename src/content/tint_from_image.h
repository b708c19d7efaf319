// tint_from_image.h: lets a world picture be tinted through an Image, for behaviours that tint a
// panel's Image (the title menu's options dim its backdrop that way). Every frame the Sprite on
// this object takes the colour of the Image on it; the Image itself is not drawn, since the object
// is no widget. Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class TintFromImage final : public host::Behaviour {
public:
    void activate() override { update(); }
    void update() override { object().require<host::Sprite>().color = object().require<host::Image>().color; }
};
HOST_FIELDS(TintFromImage);

}  // namespace content
