// name_in_main_scene.h: the hub's name label, set once from the saved "Playernames" when the hub
// starts. Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class NameInMainScene final : public host::Behaviour {
public:
    host::Ref<host::Text> PlayerNameText;

    void activate() override;
};
HOST_FIELDS(NameInMainScene, PlayerNameText);

}  // namespace game
