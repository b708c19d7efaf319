// stage_roster.h: a stage's battle as it stands before it begins, made apart from the battle for
// the pages that show what the stage sends (the stage map, the team page). It holds the battle's
// own units (battle_units.h) with the battle's tuning for that stage and the Guardians at their
// saved levels, and a stage set-up of its own whose spawners are templates, switched on by the
// stage table (StageManagement::switch_on) exactly as the battle's are. Nothing of it runs: what the stage
// sends is read from it with game::templates_sent, and which Guardians beat that with counter_guardians, as
// the defeat tip reads them in the battle. A scene may hold the rosters of several stages. Depends on host/,
// the stage set-up, content/units/battle_units.h and content/tuning/guardian_levels.h.
#pragma once

#include <cstdint>
#include <vector>

#include "content/units/unit_templates.h"
#include "host/scene.h"
#include "meta/stage_management.h"

namespace content {

struct StageRoster {
    std::vector<host::Ref<host::GameObject>> guardians;  // templates, card number n at n - 1
    host::Ref<game::StageManagement> stages;             // a template, its table run for the stage
};

// The roster of `stage` (any number: one no stage defines sends nothing), its templates made in
// `scene` with the effects `fx`.
StageRoster make_stage_roster(host::Scene& scene, const LaneEffects& fx, int32_t stage);

}  // namespace content
