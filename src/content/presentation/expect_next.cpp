// expect_next.cpp: the scene a player most likely goes to next; see expect_next.h.
#include "content/presentation/expect_next.h"

#include "host/game_api.h"

namespace content {

void ExpectNext::activate() {
    engine().expect_scene(scene);
}

}  // namespace content

HOST_REGISTER(content::ExpectNext);
