// victory_stars.h: the victory panel's three stars, each with its caption: one for the win, one
// for the player's castle standing above half its hit points, one for a win with at least
// `spare_seconds` left on the level timer. Worked out once, when the panel first shows; a lit star
// shows in its own colours, an unearned one dark. The count is kept then as the stage's best
// (meta/stage_stars.h), for the stage of `stages`. Depends on host/, the castle, the timer, the
// stage set-up and the kept stars.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"
#include "meta/stage_management.h"

namespace content {

class VictoryStars final : public host::Behaviour {
public:
    host::Ref<host::Image> Star1, Star2, Star3;
    host::Ref<host::GameObject> PlayerCastle;  // carries MyCastle
    host::Ref<host::GameObject> LevelTimer;    // carries Timer
    host::Ref<game::StageManagement> stages;   // the battle's stage set-up: which stage was won
    float spare_seconds = 60;
    int32_t earned = 0;  // stars earned, for the harness
    int32_t best = 0;    // the stage's kept best once this win is counted, for the harness

    void activate() override;
};
HOST_FIELDS(VictoryStars, Star1, Star2, Star3, PlayerCastle, LevelTimer, stages, spare_seconds, earned, best);

}  // namespace content
