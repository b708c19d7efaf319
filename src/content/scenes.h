// scenes.h: the builders of the game's scenes and the catalogue that registers them.
#pragma once

#include "host/engine.h"

namespace content {

// Registers every scene of the game, and the lane test scene, with the engine.
void register_scenes(host::Engine& engine);

// The lane test scene: one Guardian and one Void unit facing each other on an open lane.
void build_lane_test(host::Scene& scene);

}  // namespace content
