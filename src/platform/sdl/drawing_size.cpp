// drawing_size.cpp: see drawing_size.h.
#include "platform/sdl/drawing_size.h"

#include <algorithm>
#include <cmath>

namespace platform_sdl {

DrawingSize drawing_size(int points_w, int points_h, int pixels_w, int pixels_h, float max_density) {
    const double pw = std::max(points_w, 1), ph = std::max(points_h, 1);
    const int xw = std::max(pixels_w, 1), xh = std::max(pixels_h, 1);
    const double density = std::max(static_cast<double>(max_density), 1.0);
    // The tighter side sets the factor for both: 1000x500 points on 3000x1500 pixels at density 2
    // gives 2/3, so 2000x1000.
    const double factor = std::min({1.0, density * pw / xw, density * ph / xh});
    if (factor >= 1) return {xw, xh};
    // A one-pixel side times a factor under a half rounds to 0; the clamp keeps it at 1.
    return {std::clamp(static_cast<int>(std::lround(xw * factor)), 1, xw),
            std::clamp(static_cast<int>(std::lround(xh * factor)), 1, xh)};
}

}  // namespace platform_sdl
