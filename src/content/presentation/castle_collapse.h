// castle_collapse.h: a fallen castle collapses instead of vanishing. The castle removes itself the
// moment it falls; this stand-in, a picture of the same castle at the same place kept invisible
// until then, shows from that very frame on (the castle is drawn no more from it) and sinks,
// shakes and fades over `seconds` of real time (the battle stands still at time scale 0 once a
// castle has fallen), while its dust clouds (its children) swell and fade.
// Depends on host/ and the two castles' classes.
#pragma once

#include "host/behaviour.h"

namespace content {

class CastleCollapse final : public host::Behaviour {
public:
    host::Ref<host::GameObject> castle;  // the castle that falls
    float seconds = 1.6f;
    float sink = 1.8f;  // world units the ruin sinks by the end

    void activate() override;
    void update() override;

private:
    bool fallen() const;
    bool falling_ = false;
    double start_ = 0;
    host::Vec3 base_;
};
HOST_FIELDS(CastleCollapse, castle, seconds, sink);

}  // namespace content
