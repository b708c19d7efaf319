// fade.h: holds the story scene's fade picture. The fade itself is played by the story's fade
// animation controller; this behaviour does nothing. Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace game {

class Fade final : public host::Behaviour {
public:
    host::Ref<host::GameObject> FadePicture;
};
HOST_FIELDS(Fade, FadePicture);

}  // namespace game
