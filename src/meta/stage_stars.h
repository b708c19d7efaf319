// stage_stars.h: the best star count of each stage, kept in the saved game under "Stars1" to
// "Stars6" so that a stage's stars stay on the map after its battle: written when a victory panel
// shows, never lowered. Depends on host/storage.h and state/saved_keys.h.
#pragma once

#include <cstdint>

#include "host/storage.h"

namespace game {

// The stars kept for `stage`, 0 to 3: absent reads 0, and a value outside 0 to 3 (a save edited
// by hand) reads as the nearest of them. A stage outside 1 to 6 has none.
int32_t kept_stars(host::Storage& save, int32_t stage);

// Keeps `earned` stars for `stage` when they are more than it holds; fewer leave the best as it
// is. A stage outside 1 to 6 keeps nothing. Returns the stars kept afterwards.
int32_t keep_stars(host::Storage& save, int32_t stage, int32_t earned);

// The stars kept over every stage, 0 to 18.
int32_t total_stars(host::Storage& save);

}  // namespace game
