// catalogue.cpp: which scene has which index and name.
#include "content/scenes.h"

namespace content {

void register_scenes(host::Engine& engine) {
    engine.add_scene(-1, "LaneTest", build_lane_test);
}

}  // namespace content
