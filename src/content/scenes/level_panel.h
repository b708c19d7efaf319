// level_panel.h: the level part of a Guardian's card on the Guardian page: its level, its hit
// points and damage now and after the next level, the next level's price and the level-up button
// ("LevelUpButton1" to "LevelUpButton4", carrying a LevelUp). Depends on host/, the menu kit and
// the level rules.
#pragma once

#include <cstdint>
#include <string>

#include "content/tuning/guardian_levels.h"
#include "host/scene.h"

namespace content {

// What the panel needs of its Guardian: card number (1 to 4) and level-1 figures.
struct LevelledGuardian {
    int32_t card = 0;
    int32_t hp = 0;
    int32_t damage = 0;
};

// Builds the panel in `card`, a top-anchored card widget, from `top` (reference pixels below the
// card's top edge) down. Returns the height it takes.
float level_panel(host::Scene& scene, host::GameObject& card, float top, const LevelledGuardian& guardian,
                  const LevelRules& rules);

}  // namespace content
