// battle_units.h: the units every battle is made of, as templates: the four Guardians in the order
// of their card numbers (1 Skull, 2 Zet, 3 Novil, 4 Alexis) and the Void's five in the order of
// the stage set-up's enemy list (the grunt, the brute, the wisp, the knight and the boss). The
// battle builds its own from here, and so do the pages that show a stage before its battle
// (stage_roster.h), so that both hold the same units. Their numbers come from the battle's tuning
// (apply_unit_tuning). Depends on host/ and content/units/unit_templates.h.
#pragma once

#include <vector>

#include "content/units/unit_templates.h"
#include "host/scene.h"

namespace game {
class StageManagement;
}

namespace content {

// The boss is drawn, and its areas sized, this much larger than an ordinary unit.
inline constexpr float kBossScale = 1.6f;

struct BattleUnits {
    UnitParts skull, zet, novil, alexis;
    UnitParts grunt, brute, wisp, knight, boss;

    std::vector<UnitParts*> all();  // Guardians first, then the Void, as listed above
    // The Guardian templates, card number n at n - 1.
    std::vector<host::Ref<host::GameObject>> guardians() const;
    // The Void templates, as the stage set-up's `ListEnemy` lists them.
    std::vector<host::Ref<host::GameObject>> enemies() const;
};

BattleUnits make_battle_units(host::Scene& scene, const LaneEffects& fx);

}  // namespace content
