// victory_stars.h: the victory panel's three stars, each with its caption: one for the win, one
// for the player's castle standing above half its hit points, one for a win with at least
// `spare_seconds` left on the level timer. Worked out once, when the panel first shows; a lit star
// shows in its own colours, an unearned one dark. Depends on host/ and the castle and timer only.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class VictoryStars final : public host::Behaviour {
public:
    host::Ref<host::Image> Star1, Star2, Star3;
    host::Ref<host::GameObject> PlayerCastle;  // carries MyCastle
    host::Ref<host::GameObject> LevelTimer;    // carries Timer
    float spare_seconds = 60;
    int32_t earned = 0;  // stars earned, for the harness

    void activate() override;
};
HOST_FIELDS(VictoryStars, Star1, Star2, Star3, PlayerCastle, LevelTimer, spare_seconds, earned);

}  // namespace content
