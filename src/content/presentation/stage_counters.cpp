// stage_counters.cpp: a Guardian counts when the element rule strengthens its hits on the unit.
#include "content/presentation/stage_counters.h"

#include <algorithm>

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/element_rule.h"

namespace content {

// Collects the indices of the Guardians that are strong against at least one sent unit, by asking
// the element rule about each pair. Null entries, and objects without the expected character
// component, are skipped. If the first unit is beaten by Guardian 2 and the second by 0 and 2, the
// result is 2, 0.
std::vector<size_t> counter_guardians(const std::vector<host::GameObject*>& sent,
                                      const std::vector<host::Ref<host::GameObject>>& guardians) {
    std::vector<size_t> counters;
    for (const host::GameObject* t : sent) {
        const auto* unit = t ? t->get<game::Character2>() : nullptr;
        if (!unit) continue;
        for (size_t k = 0; k < guardians.size(); ++k) {
            const auto* guardian = guardians[k] ? guardians[k]->get<game::Character1>() : nullptr;
            if (!guardian || std::find(counters.begin(), counters.end(), k) != counters.end()) continue;
            // The Guardian goes first, as the one that hits.
            if (game::element_outcome(game::flags_of(*guardian), game::flags_of(*unit)) ==
                game::ElementOutcome::strengthened)
                counters.push_back(k);
        }
    }
    return counters;
}

}  // namespace content
