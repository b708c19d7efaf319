// panel_entrance.h: an end-of-battle panel comes in instead of appearing whole: each time it is
// shown, its veil fades in from clear and its board slides up into place over `seconds` of real
// time (the battle stands still at time scale 0 by then), so that the castle's fall is seen
// before the panel covers the lane. The panel is shown, and takes every tap, from its first frame,
// as the rules that show it have it; only its look comes in. Either part may be left empty (the
// victory banner slides alone). Depends on host/ only.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class PanelEntrance final : public host::Behaviour {
public:
    host::Ref<host::Image> veil;        // faded in from clear to its own colour
    host::Ref<host::GameObject> board;  // slid from `from` to its place
    host::Vec3 from{0, 180, 0};         // where the board starts, from its place, in reference pixels
    float seconds = 1.0f;
    bool entering = false;  // for the harness

    void activate() override;
    void update() override;

private:
    uint8_t veil_alpha_ = 0;
    host::Vec3 board_at_;
    bool shown_ = false;
    uint64_t last_frame_ = 0;  // the last frame it was shown in
    double start_ = 0;
};
HOST_FIELDS(PanelEntrance, veil, board, from, seconds, entering);

}  // namespace content
