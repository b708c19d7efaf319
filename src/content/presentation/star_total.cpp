// star_total.cpp: the most is three stars for each of the six stages.
#include "content/presentation/star_total.h"

#include <string>

#include "host/game_api.h"
#include "meta/stage_stars.h"
#include "state/saved_keys.h"

namespace content {

void StarTotal::activate() {
    total = game::total_stars(engine().storage());
    label->text = std::to_string(total) + " / " + std::to_string(game::kStarStages * game::kMostStars);
}

}  // namespace content

HOST_REGISTER(content::StarTotal);
