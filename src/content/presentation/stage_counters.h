// stage_counters.h: which Guardians a stage's Void gives way to, the one answer that the defeat
// tip names and the stage previews mark, so that the two always agree. Depends on host/, the
// units and the element rule.
#pragma once

#include <cstddef>
#include <vector>

#include "host/object.h"

namespace content {

// The Guardians whose element beats a Void unit of `sent` (the templates a stage sends, as
// game::templates_sent lists them): indices into `guardians` (Guardian templates), each once, in
// the order the Void units are sent and, for one unit, in the order of `guardians`.
std::vector<size_t> counter_guardians(const std::vector<host::GameObject*>& sent,
                                      const std::vector<host::Ref<host::GameObject>>& guardians);

}  // namespace content
