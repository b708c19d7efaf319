// stage_stars_row.h: the three stars under a stage's button on the map, lit for the best star
// count the stage has kept (meta/stage_stars.h) when the map opens, dark for the rest.
// Depends on host/ and meta/stage_stars.h.
#pragma once

#include <cstdint>
#include <vector>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class StageStarsRow final : public host::Behaviour {
public:
    int32_t stage = 0;                          // 1 to 6
    std::vector<host::Ref<host::Image>> stars;  // left to right
    host::Color lit{255, 255, 255, 255};
    host::Color dark{70, 60, 50, 150};
    int32_t count = 0;  // the stars kept, as read when the map opened

    void activate() override;
};
HOST_FIELDS(StageStarsRow, stage, stars, lit, dark, count);

}  // namespace content
