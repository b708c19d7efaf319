// lane_test.cpp: the lane test scene (being built).
#include "content/scenes.h"

namespace content {

void build_lane_test(host::Scene&) {}

}  // namespace content
