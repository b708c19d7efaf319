// tint_from_image.h: lets world pictures be tinted through an Image, for behaviours that tint a
// panel's Image (the title menu's options dim its backdrop that way). Every frame the Sprite on
// this object, and those of the active objects tagged `tag` (none when empty), take the colour of
// the Image on this object. That Image is not drawn: the object is no widget. Depends on host/ only.
#pragma once

#include <string>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class TintFromImage final : public host::Behaviour {
public:
    std::string tag;

    void activate() override { update(); }
    void update() override;
};
HOST_FIELDS(TintFromImage, tag);

}  // namespace content
