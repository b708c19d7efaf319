// expect_next.h: names the scene a player most likely goes to from this one, where the way there
// does not pass through the loading scene (which names its own destination): the title's new game
// leads to the story, the story to the name entry, the stage map to the team page. The platform
// then makes that scene's pictures and texts while this one shows, and its first frame has
// nothing left to make. Depends on host/ only.
#pragma once

#include <string>

#include "host/behaviour.h"

namespace content {

class ExpectNext final : public host::Behaviour {
public:
    std::string scene;  // the scene's name in the catalogue

    void activate() override;
};
HOST_FIELDS(ExpectNext, scene);

}  // namespace content
