// loading_bar.h: the loading scene's progress bar. The image on its own object fills from the left
// over the loading scene's wait, on game time like the wait itself, so both stand still together
// while the time scale is 0. Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class LoadingBar final : public host::Behaviour {
public:
    float seconds = 4;              // the loading scene's wait
    host::Ref<host::Text> percent;  // optional: shows the fill as a whole percentage

    void activate() override;
    void update() override;

private:
    double started_ = 0;
};
HOST_FIELDS(LoadingBar, seconds, percent);

}  // namespace content
