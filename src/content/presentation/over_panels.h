// over_panels.h: world pictures seen over the panels. While a source (a world object with a
// sprite) shows, its stand-in, a top-level canvas image anchored at the top-left corner, shows the
// same picture at the same place, size and colour above everything drawn before it: the fallen
// castle's collapse plays over the end panel's veil instead of under it. A stand-in is hidden
// whenever its source is gone, hidden or clear. Built after the panels, so that it is drawn after
// them, and after the sources, so that it shows them as they are in the same frame.
// Depends on host/ only.
#pragma once

#include <vector>

#include "host/behaviour.h"

namespace content {

class OverPanels final : public host::Behaviour {
public:
    std::vector<host::Ref<host::GameObject>> sources;
    std::vector<host::Ref<host::GameObject>> stand_ins;  // one for each source, in the same order

    void activate() override { update(); }
    void update() override;
};
HOST_FIELDS(OverPanels, sources, stand_ins);

}  // namespace content
