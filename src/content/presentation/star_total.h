// star_total.h: the hub's count of every star the stages have kept, "7 / 18", read when the hub
// opens. Depends on host/ and meta/stage_stars.h.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class StarTotal final : public host::Behaviour {
public:
    host::Ref<host::Text> label;
    int32_t total = 0;  // the stars kept over the six stages

    void activate() override;
};
HOST_FIELDS(StarTotal, label, total);

}  // namespace content
