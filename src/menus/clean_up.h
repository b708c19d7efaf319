// clean_up.h: the area where scenery strips leave the view. A strip tagged "Bg" that leaves it is
// removed and the spawner places a new one, so two strips are always in play.
// Depends on host/ and menus/summon_cloud.h.
#pragma once

#include "host/behaviour.h"
#include "menus/summon_cloud.h"

namespace game {

class CleanUp final : public host::Behaviour {
public:
    host::Ref<SummonCloud> Roadspawn;

    void trigger_leave(host::GameObject& other) override;
};
HOST_FIELDS(CleanUp, Roadspawn);

}  // namespace game
