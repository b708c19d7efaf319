// stage_stars.cpp: reads clamp, so that a damaged value never shows four stars or a total
// beyond 18; a write only ever raises the kept count.
#include "meta/stage_stars.h"

#include <algorithm>

#include "state/saved_keys.h"

namespace game {

namespace {
bool is_star_stage(int32_t stage) {
    return stage >= 1 && stage <= kStarStages;
}
}  // namespace

int32_t kept_stars(host::Storage& save, int32_t stage) {
    if (!is_star_stage(stage)) return 0;
    return std::clamp(save.get_int(stars_key(stage)), 0, kMostStars);
}

int32_t keep_stars(host::Storage& save, int32_t stage, int32_t earned) {
    if (!is_star_stage(stage)) return 0;
    const int32_t best = kept_stars(save, stage);
    const int32_t now = std::clamp(earned, 0, kMostStars);
    if (now > best) {
        save.set_int(stars_key(stage), now);
        return now;
    }
    return best;
}

int32_t total_stars(host::Storage& save) {
    int32_t total = 0;
    for (int32_t stage = 1; stage <= kStarStages; ++stage) total += kept_stars(save, stage);
    return total;
}

}  // namespace game
