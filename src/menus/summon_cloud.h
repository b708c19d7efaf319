// summon_cloud.h: the spawner of the endless scenery: two strips when the scene starts, and one
// more at the spawn point each time the clean-up area asks (Generate). Depends on host/ only.
#pragma once

#include "host/behaviour.h"

namespace game {

class SummonCloud final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Roadprefabs;  // the strip template (a Cloud, tagged "Bg")
    host::Ref<host::GameObject> MainPos;      // where the first strip is placed
    host::Ref<host::GameObject> SpawnPos;     // where every further strip is placed

    void activate() override;

    void Generate();
};
HOST_FIELDS(SummonCloud, Roadprefabs, MainPos, SpawnPos);
HOST_OPERATIONS(SummonCloud, Generate);

}  // namespace game
