// game_hash.h: the state hash of the whole game: every object of the running scene, the clocks and
// the log (host::state_hash), and what outlives the scene: the saved game state, key by key, and
// the class-level values (class_values.h). Two runs that end with the same game hash the same.
#pragma once

#include <cstdint>

namespace host {
class Engine;
}

namespace content {

uint64_t game_state_hash(host::Engine& engine);

}  // namespace content
