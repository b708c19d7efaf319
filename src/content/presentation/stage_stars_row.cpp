// stage_stars_row.cpp: read once: the kept stars change only in a battle.
#include "content/presentation/stage_stars_row.h"

#include "host/game_api.h"
#include "meta/stage_stars.h"

namespace content {

void StageStarsRow::activate() {
    count = game::kept_stars(engine().storage(), stage);
    for (size_t i = 0; i < stars.size(); ++i) stars[i]->color = static_cast<int32_t>(i) < count ? lit : dark;
}

}  // namespace content

HOST_REGISTER(content::StageStarsRow);
