// closing_story_gate.h: on the victory panel's button that leaves a won battle. After the button's
// own operations (the rewards, then the stage progression, which asks for the loading scene), the
// first win of the last stage turns the way back into the closing story, which then goes on to the
// stage map itself. Any other win goes its way unchanged. Depends on host/, the stage set-up and
// story/closing_story.h.
#pragma once

#include "host/behaviour.h"

namespace game {

class ClosingStoryGate final : public host::Behaviour {
public:
    void pressed() override;
};
HOST_FIELDS(ClosingStoryGate);

}  // namespace game
