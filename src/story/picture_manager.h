// picture_manager.h: the story picture counter. It starts at 1 when the story scene starts; the
// pictures the player sees are changed by the story's animation controllers, and nothing reads
// this number. Depends on host/ only.
#pragma once

#include <cstdint>

#include "host/behaviour.h"

namespace game {

class PictureManager final : public host::Behaviour {
public:
    int32_t NumberStoryPicture = 0;

    void activate() override;
};
HOST_FIELDS(PictureManager, NumberStoryPicture);

}  // namespace game
