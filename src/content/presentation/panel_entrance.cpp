// panel_entrance.cpp: a panel that was not shown in the frame before enters again; the way in
// eases out, quick at first and settling into place.
#include "content/presentation/panel_entrance.h"

#include <algorithm>
#include <cmath>

#include "host/clock.h"
#include "host/object.h"

namespace content {

void PanelEntrance::activate() {
    if (veil) veil_alpha_ = veil->color.a;
    if (board) board_at_ = board->transform().position;
}

void PanelEntrance::update() {
    const host::Clock& clock = time();
    if (!entering && (!shown_ || clock.frame != last_frame_ + 1)) {
        shown_ = true;
        entering = true;
        start_ = clock.real_time;
    }
    last_frame_ = clock.frame;
    if (!entering) return;
    const float p = std::clamp(static_cast<float>((clock.real_time - start_) / seconds), 0.0f, 1.0f);
    const float eased = 1 - (1 - p) * (1 - p) * (1 - p);
    if (veil) veil->color.a = static_cast<uint8_t>(std::lround(veil_alpha_ * eased));
    if (board) board->transform().position = board_at_ + from * (1 - eased);
    if (p >= 1) entering = false;
}

}  // namespace content

HOST_REGISTER(content::PanelEntrance);
