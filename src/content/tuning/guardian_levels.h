// guardian_levels.h: the Guardians' levels, bought on the Guardian page with gold and crystal.
// A Guardian starts at level 1 and goes up to level 5; its level is kept under "Level1" to "Level4"
// (by card number: 1 Skull, 2 Zet, 3 Novil, 4 Alexis; absent reads as level 1). Each level above
// the first adds a fixed share of the Guardian's level-1 hit points and damage, and nothing else:
// its mana cost, cooldown and the gifts stay as they are. The share and the prices come from
// assets/tuning/levels.txt. Depends on host/ and the tuning reader.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/assets.h"
#include "host/log.h"
#include "host/scene.h"
#include "host/storage.h"

namespace content {

inline constexpr int32_t kFirstLevel = 1;
inline constexpr int32_t kTopLevel = 5;
inline constexpr int32_t kLevelledCards = 4;  // card numbers 1 to 4

struct LevelPrice {
    int32_t gold = 0;
    int32_t crystal = 0;
};

struct LevelRules {
    // Hit points and damage gained per level above the first, in hundredths of the level-1 figure.
    int32_t share_percent = 0;
    // prices[k]: what the step from level k + 1 to level k + 2 costs (k = 0 is the step to level 2).
    std::array<LevelPrice, kTopLevel - kFirstLevel> prices{};

    // The price of raising a Guardian from `level` to the next; only for levels below the top.
    const LevelPrice& price_from(int32_t level) const {
        return prices[static_cast<size_t>(level - kFirstLevel)];
    }
    // A level-1 figure (hit points or damage) at `level`, in whole numbers, rounded down.
    int32_t at_level(int32_t base, int32_t level) const;
};

// Reads assets/tuning/levels.txt. A missing or bad line is reported on `log` and takes the
// built-in value; prices that do not rise from each level to the next in both currencies are
// reported and the built-in prices are used instead, so that a higher level always costs more.
LevelRules load_level_rules(const host::Assets& assets, host::Log& log);

// Card `card`'s level as saved: 1 when the key is absent, and a damaged value (0, negative, above
// the top) read as the nearest level.
int32_t guardian_level(host::Storage& storage, int32_t card);

// Raises the hit points and damage of each Guardian template (indexed by card number - 1, as the
// card slots name them: Skull, Zet, Novil, Alexis) to its saved level, and starts its health bar at
// the new hit points. The battle scene calls this once its tuning is in the templates.
void apply_guardian_levels(const LevelRules& rules, host::Storage& storage,
                           const std::array<host::GameObject*, kLevelledCards>& guardians);

}  // namespace content
