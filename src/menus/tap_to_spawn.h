// tap_to_spawn.h: a scenery behaviour with no fields and no effect, kept so that scenes that
// carry it load. Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace game {

class TapToSpawn final : public host::Behaviour {};
HOST_FIELDS(TapToSpawn);

}  // namespace game
