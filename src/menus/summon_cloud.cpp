// summon_cloud.cpp: strips are placed without rotation.
#include "menus/summon_cloud.h"

#include "host/scene.h"

namespace game {

void SummonCloud::activate() {
    scene().instantiate(*Roadprefabs, MainPos->position(), {});
    scene().instantiate(*Roadprefabs, SpawnPos->position(), {});
}

void SummonCloud::Generate() {
    scene().instantiate(*Roadprefabs, SpawnPos->position(), {});
}

}  // namespace game

HOST_REGISTER(game::SummonCloud);
