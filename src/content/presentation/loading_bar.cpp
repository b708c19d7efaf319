// loading_bar.cpp: the fill is worked out from the game time since the scene began, not summed
// from frame times, so it cannot drift from the wait it shows.
#include "content/presentation/loading_bar.h"

#include <algorithm>
#include <string>

#include "host/clock.h"

namespace content {

void LoadingBar::activate() {
    started_ = time().game_time;
    update();
}

void LoadingBar::update() {
    const double elapsed = time().game_time - started_;
    const float fill = seconds > 0 ? static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0)) : 1.0f;
    auto& image = object().require<host::Image>();
    image.fill_method = static_cast<int32_t>(host::FillMethod::horizontal);
    image.fill = fill;
    if (host::Text* text = percent.try_get()) text->text = std::to_string(static_cast<int>(fill * 100)) + "%";
}

}  // namespace content

HOST_REGISTER(content::LoadingBar);
